#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string>

// A throw-away program folder holding ruro/ruro.mow, created from the shipped schema
// and filled with realistic accounts through direct inserts in one transaction.
class BenchDatabase
{
public:
    explicit BenchDatabase(int accounts);

    QString folder() const { return m_dir.path(); }
    std::string path() const;
    int accounts() const { return m_accounts; }

    // A RuroID that no account of this file has yet.
    long long takeNextId() { return ++m_lastId; }

private:
    void fill(int accounts);

    QTemporaryDir m_dir;
    int m_accounts = 0;
    long long m_lastId = 0;
};
