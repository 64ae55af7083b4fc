#pragma once
// The command line's face: `cells2dxf [OPTION]... FILE...` converts each FILE
// without the form, one report line each, one message for each failure.
#include <string>
#include <vector>

#include "commandline/MessageOutput.h"

// The arguments after the program's name. Report lines go to `out`, or to
// `err` when a drawing or picture goes to standard output; messages and
// warnings go to `err`. Gives the exit status: 0 when every FILE was
// converted, 1 when any failed, 2 for a usage error.
int runCommandLine(const std::vector<std::string>& arguments, MessageOutput& out, MessageOutput& err);
