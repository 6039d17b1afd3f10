// The two optional inserts at the top of the master list: the sysop's banner
// and the board's top-files bulletin.
#ifndef VORTAIN_INSERTS_H_
#define VORTAIN_INSERTS_H_

#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "common/text/short_string.h"

// Copies the open banner unchanged, colour codes included, then an empty
// line, and closes the banner.
void CopyBanner(TextInput& banner, TextOutput& list);
// Copies the open top-files bulletin without its colour codes, its trailer
// line turned into the bottom of a box, then an empty line, and closes it.
void CopyTopFiles(TextInput& top_files, TextOutput& list);
// The last line of a top-files bulletin, which names the program that made
// it: "TOP FILES" and "Bulletin created", each in exactly that case.
bool IsTopFilesTrailer(const ShortString& line);

// The bottom of a totals box and of the top-files box: 79 characters.
ShortString BoxBottom();
ShortString BoxTop();

#endif  // VORTAIN_INSERTS_H_
