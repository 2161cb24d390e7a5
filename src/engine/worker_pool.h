#pragma once

// The worker pool: the one way the program runs work on other threads. An owner hands it a job
// of N pieces, to run on at most T threads at once, with a stop token of its own; the pool runs
// `Work(piece, stop)` once for every piece, taking the pieces in their order (piece i is handed
// out before piece i + 1), and skips the pieces not yet begun once the token is stopped. A job
// gets values, never pointers into its owner's state; what it hands back carries what it was
// asked for (the map's generation), so that its owner can drop what has gone stale.
//
// Threads: the pool starts its threads as jobs first need them, up to the number it was made
// for, and they sleep while no job has pieces left. A thread the system will not start (no
// memory, a process limit) is no error: the jobs run on the threads that did start, and when
// none did, on the owner's threads: the one that waits for the run (Wait) or asks for a piece
// of it at a time (RunPiece). The destructor joins the threads once every job handed over has
// ended (a stopped job ends as soon as its pieces in hand have returned).
//
// The owner's thread never has to wait for a worker: a worker holds the pool's lock only to pick
// a job or to go to sleep, `TryStart` only tries it, and a run's counts are atomic.
//
// The threads run at the priority the pool was made with: the idle scheduling class (Linux's
// SCHED_IDLE) gives way to every ordinary thread, the window's first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/stop_token.h"

enum class TWorkerPriority { Normal, Idle };

// Starts a thread running `body`; the pool's default is std::thread's own. A test's starter
// may throw as the system does (std::system_error) to stand for a thread that cannot start.
using TThreadStarter = std::function<std::thread(std::function<void()> body)>;

struct TPoolJob {
  int Pieces = 0;
  // At most this many threads at once, at least one.
  int Threads = 1;
  // Called once for each piece not skipped, on any thread; an exception ends the job, which
  // stops its token and keeps the first exception as its failure.
  std::function<void(int piece, const TStopToken& stop)> Work = {};
  TStopToken Stop = {};
  // When given, called once the job has ended, on the thread that ended it (a worker's, or the
  // owner's): so that an owner whose loop sleeps wakes to look.
  std::function<void()> Notice = {};
};

class TWorkerPool;

// One job handed to the pool: how far it has come, and how it ended. Its counts may be read
// from any thread without waiting.
class TPoolRun {
 public:
  TPoolRun(TPoolJob job, const TWorkerPool* pool);

  // Every piece has returned or been skipped.
  bool Done() const { return Ended.load(std::memory_order_acquire); }
  int Pieces() const { return Job.Pieces; }
  // Pieces run to their return (without an exception).
  int PiecesDone() const { return Finished.load(std::memory_order_relaxed); }
  // The threads inside the job now, the owner's included.
  int Threads() const { return Active.load(std::memory_order_relaxed); }
  const TStopToken& Stop() const { return Job.Stop; }
  void RequestStop() const { Job.Stop.RequestStop(); }
  // Once Done: the first exception a piece threw, or null.
  std::exception_ptr Failure() const;

  // Runs the next piece on the calling thread (skips it when stopped) if one is left and the
  // job has a thread to spare: the share of an owner that may not wait, one piece at a time.
  // False when there was none to run.
  bool RunPiece();
  // Whether a thread that waits for the job should run its pieces itself (as Wait does): the
  // pool had no thread for it, or the calling thread is one of the pool's own and every thread
  // of the pool is busy.
  bool WaiterRunsPieces() const;
  // Waits until Done, calling `poll` every `interval` meanwhile. When WaiterRunsPieces, or
  // when the calling thread is one of the pool's and no worker has taken the job up for
  // StallTime, it runs the job's pieces itself (so that a job waited for always ends).
  static constexpr std::chrono::milliseconds StallTime{1000};
  void Wait(const std::function<void()>& poll = {},
            std::chrono::milliseconds interval = std::chrono::milliseconds(100));

 private:
  friend class TWorkerPool;

  // A place among the job's threads, if one is free.
  bool Enter();
  void Leave() { Active.fetch_sub(1, std::memory_order_relaxed); }
  // Takes the next piece and runs or skips it; false when none was left.
  bool TakePiece();
  bool Exhausted() const { return Next.load(std::memory_order_relaxed) >= Job.Pieces; }
  void End();

  const TPoolJob Job;
  const TWorkerPool* const Pool;
  // The pool had threads for the job when it was handed over (set before the owner sees it).
  bool Served = false;
  std::atomic<int> Next{0};
  std::atomic<int> Left;
  std::atomic<int> Finished{0};
  std::atomic<int> Active{0};
  std::atomic<bool> Ended{false};
  mutable std::mutex Lock;  // Error, and the waiters' wake-up
  std::condition_variable EndedWake;
  std::exception_ptr Error;
};

class TWorkerPool {
 public:
  explicit TWorkerPool(int threads, TWorkerPriority priority = TWorkerPriority::Normal,
                       TThreadStarter starter = {});
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  // Hands `job` over, first starting threads up to its Threads (as far as the system lets).
  // Waits only for the pool's lock, which a worker holds briefly: for a thread that may wait.
  std::shared_ptr<TPoolRun> Start(TPoolJob job);
  // The same without waiting at all: null, and nothing handed over, when the lock was held
  // (try again later). For the window's thread.
  std::shared_ptr<TPoolRun> TryStart(TPoolJob job);

  // Starts threads up to `wanted` (at most the pool's size) as far as the system lets, without
  // handing anything over; the threads the pool has. Once a thread has failed to start, the
  // pool starts no more.
  int StartThreads(int wanted);
  // Starts threads so that `threads` are free beside those inside jobs now, as far as the
  // pool's size and the system let; the threads a job handed over now would have, at least one
  // (without a free thread, the owner's thread runs it). A job of one part a thread asks it how
  // many parts to make, so that threads that could not start hold no memory of their own.
  int Reserve(int threads);

  // Why the last thread that failed to start did not (the system's words), or empty.
  std::string StartError();

  // The threads the pool was made for, and those it has started.
  int Size() const { return Capacity; }
  int Threads() const { return Started.load(std::memory_order_relaxed); }
  // Workers inside a job now.
  int Running() const { return RunningCount.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<TPoolRun> Hand(TPoolJob job, bool onlyTry);
  int StartThreadsLocked(int wanted);
  std::shared_ptr<TPoolRun> Pick();
  void Work();

  const int Capacity;
  const TWorkerPriority Priority;
  const TThreadStarter Starter;

  // Workers, CannotStart, CannotStartReason; taken by owners only, never by a worker.
  std::mutex StartLock;
  std::vector<std::thread> Workers;
  bool CannotStart = false;
  std::string CannotStartReason;
  std::atomic<int> Started{0};

  std::mutex Lock;
  std::condition_variable Wake;
  // Guarded by Lock.
  bool Quit = false;
  std::deque<std::shared_ptr<TPoolRun>> Runs;

  std::atomic<int> RunningCount{0};
};
