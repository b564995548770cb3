#include "platform/db/walcheckpointer.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>

namespace meridex {

namespace {

QString uniqueName()
{
    static std::atomic<quint64> next{0};
    return QStringLiteral("meridex-wal-checkpoint-%1").arg(++next);
}

} // namespace

WalCheckpointer::WalCheckpointer(const QString &filePath) : mFilePath(filePath)
{
    mThread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_one();
    mIdle.notify_all();
    mThread.join();
}

void WalCheckpointer::request()
{
    {
        std::lock_guard lock(mMutex);
        mPending = true;
    }
    mWake.notify_one();
}

void WalCheckpointer::waitUntilIdle()
{
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return (!mPending && !mCopying) || mStop; });
}

int WalCheckpointer::copies() const
{
    std::lock_guard lock(mMutex);
    return mCopies;
}

void WalCheckpointer::run()
{
    const QString name = uniqueName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(mFilePath);
        // Opened when first asked: a connection that never commits needs no second one.
        bool opened = false;
        for (;;) {
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [this] { return mPending || mStop; });
                if (mStop)
                    break;
                mPending = false;
                mCopying = true;
            }
            if (!opened)
                opened = db.open();
            if (!opened) {
                std::lock_guard lock(mMutex);
                mCopying = false;
                mIdle.notify_all();
                continue; // the copy waits for the engine's own, at the latest on closing
            }
            // Passive: copies only the pages no reader still needs and never waits for a lock,
            // so that neither a save nor a read of the program's connection waits for it.
            QSqlQuery query(db);
            const bool copied = query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            query.finish();
            std::lock_guard lock(mMutex);
            if (copied)
                ++mCopies;
            mCopying = false;
            mIdle.notify_all();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace meridex
