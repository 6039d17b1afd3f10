// The walk over the selected conferences: each conference's listed
// directories (its DIR.LST) and its public upload directory.
#ifndef HALBRIX_WALK_H_
#define HALBRIX_WALK_H_

#include <cstdint>

#include "common/board/records.h"
#include "common/text/short_string.h"
#include "halbrix/batch.h"
#include "halbrix/config.h"

// Heads the conferences that the PROCESS text names: one range ("2-5"), or
// a comma list ("1,4,7").  The first word decides which.
void HeadConferences(const ShortString& process_list, const HeadingSettings& settings);

// Block |number| of the conference file.  A block past the end of the file
// is a fatal error: the data of another conference must never stand in.
ConferenceRecord ReadConferenceRecord(uint16_t number, const HeadingSettings& settings);

// Heads every directory of the conference's DIR.LST, in order, through
// |batch|, and returns the number of the last one (0 when it lists none).
uint32_t HeadDirectories(const ConferenceRecord& conference, HeadingBatch& batch);

// Heads the conference's public upload directory, numbered one above
// |last_number|, when PUBLICUPLOAD is on and the conference has one.
void HeadPublicUploads(const ConferenceRecord& conference, uint32_t last_number,
                       const HeadingSettings& settings, HeadingBatch& batch);

#endif  // HALBRIX_WALK_H_
