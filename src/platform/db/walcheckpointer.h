#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace meridex {

// Copies what the data file's write-ahead log holds back into the file, on a thread and a
// connection of its own, so that no save waits for it. The log takes a save's pages with one
// sync; copying them into the file costs as much again, and the engine's own copying would run
// inside the save that fills the log. The connection asks after each commit (request()); the
// thread copies what no reader still needs (a passive checkpoint) and waits for the next ask.
// The log then stays about one save long, and closing the last connection empties it and
// removes it.
class WalCheckpointer
{
public:
    explicit WalCheckpointer(const QString &filePath);
    ~WalCheckpointer(); // finishes a copy under way and ends the thread
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    // Asks for a copy once the thread is free; asks made meanwhile make one copy.
    void request();

    // Returns once no copy is asked for or under way (for the tests and the benchmark, whose
    // steps start on a copied log as an operator's next save does).
    void waitUntilIdle();

    // How many copies the thread has made (for the tests).
    int copies() const;

private:
    void run();

    QString mFilePath;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    bool mPending = false;
    bool mCopying = false;
    bool mStop = false;
    int mCopies = 0;
    std::thread mThread;
};

} // namespace meridex
