-- The four tables of schema.sql on a PostgreSQL server, with what the record store's
-- statements take from SQLite under the same names, so that one text serves both:
-- text that ignores case (citext), dates as the same text under the type name
-- DATETIME, money as double precision (SQLite's REAL; PostgreSQL's real is single
-- precision), TOTAL(), ROUND() of a double, INSTR(), the AUTOINCREMENT sequences in
-- sqlite_sequence, and the schema version that PRAGMA user_version reads (in
-- ruro_version).

CREATE EXTENSION IF NOT EXISTS citext;

CREATE DOMAIN datetime AS text;

-- SQLite's TOTAL: a sum that is 0.0, never null, for no rows.
CREATE AGGREGATE total(double precision) (SFUNC = float8pl, STYPE = double precision, INITCOND = '0');

-- SQLite's ROUND(x, digits) of a double, which the server has for numeric only; the
-- digits rounded half away from zero, as SQLite rounds them.
CREATE FUNCTION round(double precision, integer) RETURNS double precision
    LANGUAGE sql IMMUTABLE STRICT AS 'SELECT round($1::numeric, $2)::double precision';

-- SQLite's INSTR: where the second text first occurs in the first, 0 when it does not.
CREATE FUNCTION instr(text, text) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT AS 'SELECT strpos($1, $2)';

-- 0 counts as version 1, as in a file.
CREATE TABLE ruro_version (version integer NOT NULL);
INSERT INTO ruro_version VALUES (0);

-- The largest ID each table ever gave out, deleted rows included, as SQLite keeps it
-- for AUTOINCREMENT; it is rolled back with the transaction that inserted. The first
-- insert of a transaction locks the table's row here, so that two stations that insert
-- at once take turns, as on SQLite; the transaction's newest number is kept in a
-- setting of its own and written to the row once, when it commits, since a row
-- written once per inserted row would cost ever more within one long transaction.
-- Until then a read of the row inside the inserting transaction sees the number from
-- before it.
CREATE TABLE sqlite_sequence (name text PRIMARY KEY, seq bigint NOT NULL);

CREATE FUNCTION ruro_next_id() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    setting text := 'ruro.seq_' || TG_ARGV[0];
    last bigint := nullif(current_setting(setting, true), '')::bigint;
BEGIN
    IF last IS NULL THEN
        INSERT INTO sqlite_sequence AS s VALUES (TG_ARGV[0], 0)
            ON CONFLICT (name) DO UPDATE SET seq = s.seq
            RETURNING seq INTO last;
    END IF;
    IF NEW.id IS NULL THEN
        NEW.id := last + 1;
    END IF;
    PERFORM set_config(setting, greatest(last, NEW.id)::text, true);
    RETURN NEW;
END
$$;

CREATE FUNCTION ruro_keep_sequence() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    last bigint := nullif(current_setting('ruro.seq_' || NEW.name, true), '')::bigint;
BEGIN
    -- The row as it is now, not as this event found it; a number only ever grows.
    IF last > NEW.seq THEN
        UPDATE sqlite_sequence SET seq = last WHERE name = NEW.name AND seq < last;
    END IF;
    RETURN NULL;
END
$$;

CREATE CONSTRAINT TRIGGER sqlite_sequence_kept AFTER INSERT OR UPDATE ON sqlite_sequence
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION ruro_keep_sequence();

-- Every station listens on the channel ruro_changed to hear which kind of record the
-- others changed (the trigger's argument), so that its lists follow. The server sends
-- it when the transaction commits, once per kind however many rows and statements
-- changed it, and never for one rolled back.
CREATE FUNCTION ruro_notify_changed() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('ruro_changed', TG_ARGV[0]);
    RETURN NULL;
END
$$;

CREATE TABLE tblMain (
    ID            bigint PRIMARY KEY,
    RuroID        citext,
    LName         citext,
    FName         citext,
    Company       citext,
    Address       citext,
    City          citext,
    State         citext,
    Zip           citext,
    Phone1        citext,
    Fee           double precision DEFAULT 0,
    Mow           citext,
    Edge          citext,
    Mulch         citext,
    Rake          citext,
    Vacuum        citext,
    Spray         citext,
    Fertilize     citext,
    Blow          citext,
    Water         citext,
    Other         citext,
    StartDate     datetime,
    RuroName      citext,
    Notes         citext,
    Schedule      citext,
    ModDate       datetime,
    AcctBalance   double precision DEFAULT 0,
    PastDueAmount double precision DEFAULT 0,
    LastPayment   double precision DEFAULT 0,
    UpToDate      citext
);
CREATE UNIQUE INDEX tblMain_RuroID ON tblMain (RuroID);
CREATE TRIGGER tblMain_ID BEFORE INSERT ON tblMain FOR EACH ROW EXECUTE FUNCTION ruro_next_id('tblMain');
CREATE TRIGGER tblMain_changed AFTER INSERT OR UPDATE OR DELETE ON tblMain
    FOR EACH STATEMENT EXECUTE FUNCTION ruro_notify_changed('Accounts');

CREATE TABLE tblOwner (
    OwnerID  citext,
    LName    citext,
    FName    citext,
    Company  citext,
    Address  citext,
    City     citext,
    State    citext,
    Zip      citext,
    FullName citext,
    Phone    citext,
    AddDate  datetime,
    ModDate  datetime
);
CREATE TRIGGER tblOwner_changed AFTER INSERT OR UPDATE OR DELETE ON tblOwner
    FOR EACH STATEMENT EXECUTE FUNCTION ruro_notify_changed('Owner');

CREATE TABLE tblEquip (
    ID            bigint PRIMARY KEY,
    EquipID       citext,
    EquipType     citext,
    EquipBrand    citext,
    EquipModel    citext,
    EquipSN       citext,
    EquipColor    citext,
    EquipCost     double precision,
    Schedule      citext,
    DateAccquired datetime,
    DateNextMaint datetime,
    DateAdd       datetime,
    DateMod       datetime,
    Notes         citext
);
CREATE UNIQUE INDEX tblEquip_EquipID ON tblEquip (EquipID);
CREATE TRIGGER tblEquip_ID BEFORE INSERT ON tblEquip FOR EACH ROW EXECUTE FUNCTION ruro_next_id('tblEquip');
CREATE TRIGGER tblEquip_changed AFTER INSERT OR UPDATE OR DELETE ON tblEquip
    FOR EACH STATEMENT EXECUTE FUNCTION ruro_notify_changed('Equipment');

CREATE TABLE tblInvoice (
    ID            bigint PRIMARY KEY,
    InvoiceID     citext,
    Company       citext,
    Address       citext,
    City          citext,
    State         citext,
    Zip           citext,
    CurrentCharge double precision,
    PastDueAmount double precision,
    InvoiceAmount double precision,
    InvoiceDate   datetime,
    RuroID        citext,
    Notes         citext,
    DueDate       datetime,
    AddDate       datetime
);
CREATE UNIQUE INDEX tblInvoice_InvoiceID ON tblInvoice (InvoiceID);
CREATE TRIGGER tblInvoice_ID BEFORE INSERT ON tblInvoice FOR EACH ROW EXECUTE FUNCTION ruro_next_id('tblInvoice');
CREATE TRIGGER tblInvoice_changed AFTER INSERT OR UPDATE OR DELETE ON tblInvoice
    FOR EACH STATEMENT EXECUTE FUNCTION ruro_notify_changed('Invoices');
