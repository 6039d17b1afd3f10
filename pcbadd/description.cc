/*
 * Finds the description of one file to be added, trying in order the archive's describing members,
 * the file's entry in a list, the --describe text, and last the placeholder kNoDescription with a
 * warning. Read opens the host file and hands its descriptor to ReadOpen; FromArchive picks the
 * libarchive or unar reader by the detected kind and turns each member's outcome into notices.
 * Every candidate passes through Take, which cleans it and rejects what is left empty, so an empty
 * source falls through to the next.
 */
#include "pcbadd/description.h"

#include <unistd.h>

#include <cerrno>

#include "common/files/file_layer.h"

namespace {

using State = MemberOutcome::State;

std::string KiB(size_t bytes) { return std::to_string(bytes / 1024) + " KB"; }

}  // namespace

DescriptionReader::DescriptionReader(DescriptionOptions options) : options_(std::move(options)) {}

Description DescriptionReader::Read(const FileToAdd& file, std::vector<Notice>* notices) {
  int error = 0;
  FileHandle handle = OpenHostFileForReading(file.host_path, &error);
  // An open failure yields a description that carries only file_problem; no source is tried.
  if (!handle.valid()) {
    Description description;
    description.file_problem = OpenProblem(file.host_path, error);
    return description;
  }
  return ReadOpen(handle.fd(), file, notices);
}

Description DescriptionReader::ReadOpen(int fd, const FileToAdd& file,
                                        std::vector<Notice>* notices) {
  Description description;
  if (FromArchive(fd, &description, notices)) return description;
  if (file.list != nullptr) {
    if (const std::string* listed = file.list->Find(file.list_name); listed != nullptr) {
      if (Take(*listed, DescriptionSource::kFileList, &description)) return description;
      AddNotice(notices, Notice::Level::kNote, "description-empty",
                "the entry of " + file.list_name + " in " + file.list_label +
                    " has no description: not used");
    }
  }
  // has_describe, not the text itself, decides whether --describe is tried; a text that cleans to
  // nothing falls through to the placeholder.
  if (options_.has_describe && Take(options_.describe, DescriptionSource::kDescribe, &description))
    return description;
  description.source = DescriptionSource::kNone;
  description.text = kNoDescription;
  AddNotice(notices, Notice::Level::kWarning, "no-description",
            "no description found: \"" + std::string(kNoDescription) + "\"");
  return description;
}

bool DescriptionReader::FromArchive(int fd, Description* description,
                                    std::vector<Notice>* notices) {
  char head[kArchiveHeadSize];
  ssize_t got;
  do {
    // pread at offset 0 leaves the descriptor's position alone and is repeated when a signal
    // interrupts it; an empty file or a failed read means no archive.
    got = ::pread(fd, head, sizeof head, 0);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  const ArchiveKind kind = DetectArchiveKind(std::string_view(head, static_cast<size_t>(got)));
  const std::string kind_name(ArchiveKindName(kind));
  if (LibarchiveReader::Reads(kind)) {
    libarchive_.Read(fd, kind, options_.limits, &findings_);
  } else if (NeedsUnar(kind)) {
    // When unar_.Read returns false, the warning asks for unar and the file falls back to the list
    // or --describe.
    if (!unar_.Read(fd, options_.limits, &findings_)) {
      AddNotice(notices, Notice::Level::kWarning, "unar-missing",
                kind_name + " archive: install unar to read its FILE_ID.DIZ");
      return false;
    }
  } else {
    return false;
  }

  bool found = false;
  for (DescriptionMember which : {kFileIdDiz, kDescSdi}) {
    const MemberOutcome& member = findings_.members[which];
    const std::string name(MemberName(which));
    switch (member.state) {
      case State::kAbsent:
        break;
      case State::kRead:
        // Once FILE_ID.DIZ has given text, a read DESC.SDI is passed over silently; an empty
        // FILE_ID.DIZ lets DESC.SDI take its place.
        if (found) break;
        found = Take(member.text,
                     which == kFileIdDiz ? DescriptionSource::kFileIdDiz
                                         : DescriptionSource::kDescSdi,
                     description);
        if (!found) {
          AddNotice(notices, Notice::Level::kNote, "description-empty",
                    name + " is empty: not used");
        }
        break;
      // Oversize, encrypted and damaged members are reported for both members, even when the other
      // one gave the description.
      case State::kTooLarge:
        AddNotice(notices, Notice::Level::kWarning, "description-too-large",
                  name + ": description too large (more than " +
                      KiB(options_.limits.member_bytes) + "): not read");
        break;
      case State::kEncrypted:
        AddNotice(notices, Notice::Level::kWarning, "member-encrypted",
                  name + " is encrypted: not read");
        break;
      case State::kDamaged:
        AddNotice(notices, Notice::Level::kWarning, "member-damaged",
                  name + " cannot be read (" + member.detail + "): not used");
        break;
    }
  }
  if (!findings_.problem.empty()) {
    AddNotice(notices, Notice::Level::kWarning, "archive-damaged",
              kind_name + " archive cannot be read" + (found ? " to its end (" : " (") +
                  findings_.problem + ")");
  }
  if (findings_.no_tar) {
    AddNotice(notices, Notice::Level::kNote, "no-tar",
              "compressed data without a tar archive that can be read");
  }
  // A search limit is noted only when it cost the description.
  if (!findings_.limit.empty() && !found) {
    AddNotice(notices, Notice::Level::kNote, "archive-search-limit",
              kind_name + " archive: " + findings_.limit + " without finding FILE_ID.DIZ");
  }
  return found;
}

bool DescriptionReader::Take(std::string_view raw, DescriptionSource source,
                             Description* description) {
  // Cleaning writes straight into description->text, so a rejected candidate leaves it empty until
  // a later source or the placeholder overwrites it.
  CleanDescription(raw, options_.clean, &description->text);
  if (description->text.empty()) return false;
  description->source = source;
  return true;
}

Description ReadDescription(const FileToAdd& file, const DescriptionOptions& options,
                            std::vector<Notice>* notices) {
  DescriptionReader reader(options);
  return reader.Read(file, notices);
}

std::string_view SourceName(DescriptionSource source) {
  switch (source) {
    case DescriptionSource::kFileIdDiz:
      return "FILE_ID.DIZ";
    case DescriptionSource::kDescSdi:
      return "DESC.SDI";
    case DescriptionSource::kFileList:
      return "list";
    case DescriptionSource::kDescribe:
      return "--describe";
    case DescriptionSource::kNone:
      return "none";
  }
  return "none";
}
