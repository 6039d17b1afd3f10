#include "pcbcheck/dir_scan.h"

#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#endif

#include "pcbcheck/dir_lines.h"

namespace {

// How much nicer the reading threads are than the walk.  The walk is the
// one stage that cannot be shared out, and with three threads on two cores
// the scheduler splits the core that the walk shares with a reading thread
// in halves: the walk falls behind, both reading threads fill their chunks
// and wait, and a core stands idle.  Niced, they yield that core to the
// walk and use all the rest; and a board's nodes, online while the nightly
// job runs, come before them too.
constexpr int kReadingNicer = 10;

// Makes the calling thread (not the process) nicer than it is.  Only Linux
// gives a thread a niceness of its own; elsewhere the threads keep the
// process's.
void LowerThisThreadsPriority() {
#if defined(__linux__)
  const id_t thread = static_cast<id_t>(::gettid());
  errno = 0;
  const int niceness = ::getpriority(PRIO_PROCESS, thread);  // -1 is a niceness too
  if (errno != 0) return;
  // Failing, the thread keeps its priority: the check is only slower.
  (void)::setpriority(PRIO_PROCESS, thread, std::min(niceness + kReadingNicer, 19));
#endif
}

// Gathers what the line checks find into chunks.
class ChunkWriter : public FindingSink, public EntryHandler {
 public:
  explicit ChunkWriter(ChunkSink& sink) : sink_(sink), chunk_(sink.Fresh()) {}

  void Add(const Finding& finding) override {
    (lines_done_ ? chunk_->summary : chunk_->findings).push_back(finding);
  }
  void OnEntry(const ListedEntry& entry) override {
    if (entry.deleted) return;  // the file is gone, and the entry says so
    if (!chunk_->entries.empty() && entry.line - chunk_->first_line > UINT32_MAX) SendChunk();
    if (chunk_->entries.empty()) chunk_->first_line = entry.line;
    // Filled where it lies: the entries are reserved, and an entry built
    // aside and copied would cost as much again.
    ScannedEntry& scanned = chunk_->entries.emplace_back();
    NameTable::MakeKey(entry.name, entry.readable_end, &scanned.key);
    scanned.size = static_cast<int32_t>(entry.size);
    scanned.line_offset = static_cast<uint32_t>(entry.line - chunk_->first_line);
    if (chunk_->entries.size() == ScanChunk::kEntries) SendChunk();
  }
  void OnLinesDone() override { lines_done_ = true; }

  void SendChunk() {
    sink_.Send(std::move(chunk_));
    chunk_ = sink_.Fresh();
  }

  void Finish(uint64_t entry_count) {
    chunk_->last = true;
    chunk_->entry_count = entry_count;
    sink_.Send(std::move(chunk_));
  }

 private:
  ChunkSink& sink_;
  std::unique_ptr<ScanChunk> chunk_;
  bool lines_done_ = false;
};

}  // namespace

void ScanChunk::Clear() {
  findings.clear();
  entries.clear();
  first_line = 0;
  last = false;
  summary.clear();
  entry_count = 0;
  unread = false;
}

void ScanDirFile(DirFileReader& reader, const Place& place, ChunkSink& sink) {
  ChunkWriter writer(sink);
  writer.Finish(CheckDirLines(reader, place, writer, writer));
}

ScanAhead::ScanAhead(std::vector<ScanTask> plan)
    : plan_(std::move(plan)), lane_of_(plan_.size()) {
  for (size_t i = 0; i < kLanes; ++i) lanes_[i].Start(*this, i);
}

ScanAhead::~ScanAhead() {
  for (Lane& lane : lanes_) lane.Stop();
}

std::unique_ptr<ScanChunk> ScanAhead::Take() { return Current().Take(); }

void ScanAhead::GiveBack(std::unique_ptr<ScanChunk> chunk) { Current().GiveBack(std::move(chunk)); }

size_t ScanAhead::Claim(size_t lane) {
  size_t file;
  {
    std::lock_guard<std::mutex> lock(claims_mutex_);
    if (next_claim_ == plan_.size()) return next_claim_;
    file = next_claim_++;
    lane_of_[file] = static_cast<uint8_t>(lane);
  }
  claimed_.notify_all();
  return file;
}

ScanAhead::Lane& ScanAhead::Current() {
  const size_t file = next_task_ - 1;
  std::unique_lock<std::mutex> lock(claims_mutex_);
  claimed_.wait(lock, [this, file] { return next_claim_ > file; });
  return lanes_[lane_of_[file]];
}

void ScanAhead::Lane::Start(ScanAhead& ahead, size_t number) {
  thread_ = std::thread([this, &ahead, number] { Work(ahead, number); });
}

void ScanAhead::Lane::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ScanAhead::Lane::Work(ScanAhead& ahead, size_t number) {
  LowerThisThreadsPriority();
  DirFileReader reader;
  const std::vector<ScanTask>& plan = ahead.plan_;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
    }
    const size_t i = ahead.Claim(number);
    if (i == plan.size()) return;
    int error = 0;
    if (reader.Open(plan[i].path, &error)) {
      ScanDirFile(reader, plan[i].place, *this);
    } else {
      // Gone since the plan was made: the walk finds out for itself.
      std::unique_ptr<ScanChunk> chunk = Fresh();
      chunk->last = true;
      chunk->unread = true;
      Send(std::move(chunk));
    }
  }
}

std::unique_ptr<ScanChunk> ScanAhead::Lane::Fresh() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || !spare_.empty() || made_ < kChunksInFlight; });
  std::unique_ptr<ScanChunk> chunk;
  if (!spare_.empty()) {
    chunk = std::move(spare_.back());
    spare_.pop_back();
  } else {
    // Also once stopped: the rest of the file is scanned into chunks that
    // Send drops.
    chunk = std::make_unique<ScanChunk>();
    chunk->entries.reserve(ScanChunk::kEntries);
    if (!stop_) ++made_;
  }
  return chunk;
}

void ScanAhead::Lane::Send(std::unique_ptr<ScanChunk> chunk) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return;
    ready_.push_back(std::move(chunk));
  }
  changed_.notify_all();
}

std::unique_ptr<ScanChunk> ScanAhead::Lane::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty(); });
  std::unique_ptr<ScanChunk> chunk = std::move(ready_.front());
  ready_.pop_front();
  return chunk;
}

void ScanAhead::Lane::GiveBack(std::unique_ptr<ScanChunk> chunk) {
  chunk->Clear();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(chunk));
  }
  changed_.notify_all();
}
