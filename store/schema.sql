-- The four tables of ruro.mow. Text compares ignore case, as the statements were
-- written for an engine that does; dates are held as the text the statements write
-- (M/d/yyyy, with h:mm:ss AP when not midnight) and typed DATETIME so that readers
-- know them for dates; money is REAL.

CREATE TABLE tblMain (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    RuroID        TEXT COLLATE NOCASE,
    LName         TEXT COLLATE NOCASE,
    FName         TEXT COLLATE NOCASE,
    Company       TEXT COLLATE NOCASE,
    Address       TEXT COLLATE NOCASE,
    City          TEXT COLLATE NOCASE,
    State         TEXT COLLATE NOCASE,
    Zip           TEXT COLLATE NOCASE,
    Phone1        TEXT COLLATE NOCASE,
    Fee           REAL DEFAULT 0,
    Mow           TEXT COLLATE NOCASE,
    Edge          TEXT COLLATE NOCASE,
    Mulch         TEXT COLLATE NOCASE,
    Rake          TEXT COLLATE NOCASE,
    Vacuum        TEXT COLLATE NOCASE,
    Spray         TEXT COLLATE NOCASE,
    Fertilize     TEXT COLLATE NOCASE,
    Blow          TEXT COLLATE NOCASE,
    Water         TEXT COLLATE NOCASE,
    Other         TEXT COLLATE NOCASE,
    StartDate     DATETIME,
    RuroName      TEXT COLLATE NOCASE,
    Notes         TEXT COLLATE NOCASE,
    Schedule      TEXT COLLATE NOCASE,
    ModDate       DATETIME,
    AcctBalance   REAL DEFAULT 0,
    PastDueAmount REAL DEFAULT 0,
    LastPayment   REAL DEFAULT 0,
    UpToDate      TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX tblMain_RuroID ON tblMain (RuroID);

CREATE TABLE tblOwner (
    OwnerID  TEXT COLLATE NOCASE,
    LName    TEXT COLLATE NOCASE,
    FName    TEXT COLLATE NOCASE,
    Company  TEXT COLLATE NOCASE,
    Address  TEXT COLLATE NOCASE,
    City     TEXT COLLATE NOCASE,
    State    TEXT COLLATE NOCASE,
    Zip      TEXT COLLATE NOCASE,
    FullName TEXT COLLATE NOCASE,
    Phone    TEXT COLLATE NOCASE,
    AddDate  DATETIME,
    ModDate  DATETIME
);

CREATE TABLE tblEquip (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    EquipID       TEXT COLLATE NOCASE,
    EquipType     TEXT COLLATE NOCASE,
    EquipBrand    TEXT COLLATE NOCASE,
    EquipModel    TEXT COLLATE NOCASE,
    EquipSN       TEXT COLLATE NOCASE,
    EquipColor    TEXT COLLATE NOCASE,
    EquipCost     REAL,
    Schedule      TEXT COLLATE NOCASE,
    DateAccquired DATETIME,
    DateNextMaint DATETIME,
    DateAdd       DATETIME,
    DateMod       DATETIME,
    Notes         TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX tblEquip_EquipID ON tblEquip (EquipID);

CREATE TABLE tblInvoice (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceID     TEXT COLLATE NOCASE,
    Company       TEXT COLLATE NOCASE,
    Address       TEXT COLLATE NOCASE,
    City          TEXT COLLATE NOCASE,
    State         TEXT COLLATE NOCASE,
    Zip           TEXT COLLATE NOCASE,
    CurrentCharge REAL,
    PastDueAmount REAL,
    InvoiceAmount REAL,
    InvoiceDate   DATETIME,
    RuroID        TEXT COLLATE NOCASE,
    Notes         TEXT COLLATE NOCASE,
    DueDate       DATETIME,
    AddDate       DATETIME
);
CREATE UNIQUE INDEX tblInvoice_InvoiceID ON tblInvoice (InvoiceID);
