// The check of a DIR file's lines as a stream of chunks, and a thread that
// checks the DIR files ahead of the walk.
//
// Reading a DIR file and checking its lines is most of the work on a large
// board, and it needs nothing but the file: so a second thread does it,
// file after file along the plan (the DIR files of the board's layout, in
// the walk's order), while the walk deals with what needs the whole board
// (the names listed before, the disk).  A chunk carries the findings and
// the entries of a run of lines; the walk takes the chunks of a file in
// order.  Without the thread (a short board, or a file the thread could not
// open) the walk makes the very same chunks itself, so the report never
// depends on which thread read a file.
#ifndef PCBCHECK_DIR_SCAN_H_
#define PCBCHECK_DIR_SCAN_H_

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/board/dir_file_reader.h"
#include "pcbcheck/finding.h"
#include "pcbcheck/name_table.h"

// A file entry that is not marked DELETE, ready for the name table.  Kept
// small: the entries are most of what goes from the threads to the walk.
struct ScannedEntry {
  NameTable::Key key;
  int32_t size;          // -1 when the size column holds no number (nine digits fit)
  uint32_t line_offset;  // the entry's line, less the chunk's first_line
};
static_assert(sizeof(ScannedEntry) == 24);

struct ScanChunk {
  static constexpr size_t kEntries = 4096;

  std::vector<Finding> findings;      // of the chunk's lines, in their order
  std::vector<ScannedEntry> entries;  // of the chunk's lines, in their order
  uint64_t first_line = 0;            // the line of the first entry
  uint64_t LineOf(const ScannedEntry& entry) const { return first_line + entry.line_offset; }
  // The file's last chunk, with what follows the lines:
  bool last = false;
  std::vector<Finding> summary;  // the findings that sum up the file
  uint64_t entry_count = 0;      // every entry, DELETE ones included
  bool unread = false;           // the file could not be opened

  void Clear();
};

// Where the chunks of a file go.
class ChunkSink {
 public:
  virtual ~ChunkSink() = default;
  // An empty chunk to fill.
  virtual std::unique_ptr<ScanChunk> Fresh() = 0;
  virtual void Send(std::unique_ptr<ScanChunk> chunk) = 0;
};

// Checks the DIR file that |reader| has open, line by line, and sends its
// chunks to |sink|: a chunk each time kEntries entries are gathered, and
// the last one at the end.  |place| names the file in the findings.
void ScanDirFile(DirFileReader& reader, const Place& place, ChunkSink& sink);

// A DIR file the walk is going to read.
struct ScanTask {
  Place place;
  std::string path;
};

// The threads that read the DIR files of the plan ahead of the walk: two,
// so that the walk is fed while one of them waits for the disk.  Each
// takes the next file of the plan that nobody has taken yet, so that
// neither is left with a share of the files to read alone at the end.  A
// few chunks at most wait for the walk, so memory stays small.
class ScanAhead {
 public:
  explicit ScanAhead(std::vector<ScanTask> plan);
  // Stops the threads (they drop what they are doing) and waits for them.
  ~ScanAhead();
  ScanAhead(const ScanAhead&) = delete;
  ScanAhead& operator=(const ScanAhead&) = delete;

  // The walk goes on to the next file of the plan: its chunks follow.
  void NextFile() { ++next_task_; }
  // The next chunk of the file, waiting for it when needed.
  std::unique_ptr<ScanChunk> Take();
  // Gives a chunk back, to be filled again.
  void GiveBack(std::unique_ptr<ScanChunk> chunk);

 private:
  static constexpr size_t kLanes = 2;

  // One thread and the chunks it has made.
  class Lane : public ChunkSink {
   public:
    // Room for a lane to run several files ahead (a file of the benchmark
    // board makes three chunks) while the walk waits for the other lane:
    // with less, the lane ahead stops and a processor stands idle.
    static constexpr size_t kChunksInFlight = 24;

    void Start(ScanAhead& ahead, size_t number);
    void Stop();
    std::unique_ptr<ScanChunk> Take();
    void GiveBack(std::unique_ptr<ScanChunk> chunk);

   private:
    void Work(ScanAhead& ahead, size_t number);
    std::unique_ptr<ScanChunk> Fresh() override;
    void Send(std::unique_ptr<ScanChunk> chunk) override;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<ScanChunk>> ready_;
    std::vector<std::unique_ptr<ScanChunk>> spare_;
    size_t made_ = 0;  // chunks made so far, at most kChunksInFlight
    bool stop_ = false;
    std::thread thread_;
  };

  // The next file of the plan for lane |lane|; the plan's size when every
  // file has been taken.
  size_t Claim(size_t lane);
  // The lane that reads the file the walk reads now, waiting for a lane to
  // take the file when none has yet.
  Lane& Current();

  const std::vector<ScanTask> plan_;
  size_t next_task_ = 0;  // of the walk
  std::mutex claims_mutex_;
  std::condition_variable claimed_;
  size_t next_claim_ = 0;
  std::vector<uint8_t> lane_of_;  // of each file taken
  Lane lanes_[kLanes];
};

#endif  // PCBCHECK_DIR_SCAN_H_
