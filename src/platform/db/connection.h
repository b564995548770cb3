#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace meridex {

class DataFileHandle;
class WalCheckpointer;

// One named connection to the data file. Every query goes through query()/exec()/scalar() with
// bound parameters ("?" placeholders); no value is ever pasted into SQL text.
// Opening turns on foreign keys (the delete cascade of document lines relies on it) and keeps
// the file with a write-ahead log: a commit writes its pages to the log with one sync, and a
// thread of the connection's own copies them into the file after each commit
// (WalCheckpointer), so that a save pays for neither the rollback journal's syncs nor the copy.
// A file whose log cannot be turned on (a file that cannot be written) keeps its journal.
// The data layer never talks to the user: failures come back as false plus an error text, the
// engine's own or, for a full disk, the program's words (engineFailure).
class Connection
{
public:
    // The data file, relative to the working folder.
    static QString defaultDataFilePath(); // "Uninstall/Uninstall.MDB"

    explicit Connection(const QString &name = {}); // an empty name makes a unique one
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file; when it does not exist yet, is empty (as the data file lock leaves a
    // missing one) or holds no table at all (a first start cut short), builds it whole from the
    // schema and the starter rows first, and a data file of the program gets what it lacks of the
    // schema's indexes, running totals and mark (Schema::upgrade). An existing file is judged
    // before anything writes to it (probeDataFile): one with hard links, one that is not the
    // program's, or one beside a log a crash left that is not its own, is refused and left as it
    // is. The file and the engine's files beside it become their owner's alone. On failure
    // returns false, leaves the connection closed and removes a file it was to create. A full
    // disk, here as in every query, is told in the program's words (engineFailure).
    bool open(const QString &filePath = defaultDataFilePath(), QString *error = nullptr);
    void close();
    bool isOpen() const;

    QString name() const { return mName; }
    QString filePath() const { return mFilePath; }
    QSqlDatabase database() const;

    // Prepares and runs sql with params bound in order. The returned query is active on
    // success; on failure it is inactive and *error holds the engine's text.
    QSqlQuery query(const QString &sql, const QVariantList &params = {},
                    QString *error = nullptr) const;
    // Runs a statement that returns no rows.
    bool exec(const QString &sql, const QVariantList &params = {}, QString *error = nullptr) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {},
                    QString *error = nullptr) const;

    // Where the data file stands as this connection sees it. The mark moves with every row
    // written through this connection (committed or not) and with every commit made by any other
    // connection, and never repeats across openings: two equal marks mean that no row of the
    // file changed in between. Empty when the connection is closed or the engine cannot say.
    struct ChangeMark
    {
        quint64 opening = 0;
        qint64 ownChanges = 0;
        qint64 othersVersion = 0;
        friend bool operator==(const ChangeMark &, const ChangeMark &) = default;
    };
    std::optional<ChangeMark> changeMark() const;
    // The data file's count of commits, as its mark keeps it (DataFileMark): it moves with every
    // commit of the program that writes the file, and never with a write rolled back. Empty when
    // the connection is closed or the mark cannot be read.
    std::optional<qint64> commits() const;

    // True while a Transaction guard on this connection is open.
    bool inTransaction() const { return mTransactionDepth > 0; }

    // The copier of the write-ahead log; null while closed or when the file keeps a journal.
    WalCheckpointer *checkpointer() const { return mCheckpointer.get(); }

private:
    friend class Transaction;
    bool useWriteAheadLog(QString *error);
    QString mName;
    QString mFilePath;
    int mTransactionDepth = 0;
    quint64 mOpening = 0;       // which opening of the process this is; 0 while closed
    bool mRollbackOnly = false; // an inner guard rolled back: the outer commit must fail
    std::unique_ptr<WalCheckpointer> mCheckpointer;
    // The process's handle of the file, held from before the engine opens it until after the
    // engine has closed it, so that no read of the file outside the engine closes a descriptor
    // of it meanwhile (DataFileHandle).
    std::shared_ptr<DataFileHandle> mFileHandle;
};

// Creates an empty file at path that only its owner may read and write (0600), as every data
// file and copy of one is created: SQLite fills an empty file as a new database and gives its
// journals the file's permissions. False with *error when the file exists or cannot be made,
// and *systemError the reason's error number (errno: a full disk, a folder that cannot be
// written).
bool createOwnerOnlyFile(const QString &path, QString *error = nullptr, int *systemError = nullptr);

// Scope guard: begins a transaction, commits only through commit(), rolls back otherwise.
// Nested guards join the outer transaction: only the outermost one commits or rolls back, and
// a failed inner guard makes the outer commit fail too.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return mActive; }
    bool commit(QString *error = nullptr);
    void rollback();

private:
    Connection &mConnection;
    bool mActive = false;
    bool mOutermost = false;
};

} // namespace meridex
