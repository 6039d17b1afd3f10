// Reading a configuration file into the run's settings.
#ifndef QUENDO_CONFIG_H_
#define QUENDO_CONFIG_H_

#include "common/files/text_input.h"
#include "common/text/short_string.h"
#include "quendo/settings.h"

// Reads |config| to its end and applies every keyword line to |settings|.
// Lines that are not understood are skipped: one file may also serve the
// other programs of the suite, whose keywords mean nothing here.
void ParseTotalsConfig(TextInput& config, TotalsSettings& settings);

// Applies one line as read from a configuration file.
void ApplyTotalsConfigLine(const ShortString& raw_line, TotalsSettings& settings);

#endif  // QUENDO_CONFIG_H_
