// Reading a configuration file into ListSettings, and checking that the
// settings needed to build a list are there.
#ifndef VORTAIN_CONFIG_H_
#define VORTAIN_CONFIG_H_

#include "common/files/text_input.h"
#include "common/text/short_string.h"
#include "vortain/settings.h"

// Reads |config| to its end into |settings|.  Lines that name no keyword are
// skipped; nothing is an error here.  The file stays open.
void ParseListConfig(TextInput& config, ListSettings& settings);
// Handles one configuration line as read from the file.
void ParseListConfigLine(const ShortString& raw_line, ListSettings& settings);
// Ends the run with a fatal error when a required keyword has never been
// seen in this run.
void CheckListSettings(const ListSettings& settings);

#endif  // VORTAIN_CONFIG_H_
