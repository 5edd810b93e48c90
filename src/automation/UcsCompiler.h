#pragma once
// The User Configured Scheduler compiler: checks the script's labels, jumps and End, builds one command per
// line (two more before an output whose frame has an associated frame), then follows the jumps from the first
// command to the End or to the loop and records the output steps in sending order, each with the wait before it,
// into the program-wide lead-in and loop sequences (UcsSequences()).
#include "automation/UcsScript.h"

#include <QString>

namespace ucs {

enum class CompileOutcome {
    Compiled,         // the sequences hold the script
    NothingToCompile, // empty, or no command line: the dialog ends as Cancel does
    Failed,           // a message was shown; both sequences are empty
};

// Compiles the script's lines; every refusal shows its message.
CompileOutcome CompileScript(const Script &lines);

// The stored form of a jump line: "jump " and the node number of its destination ("" when none).
QString JumpStoredForm(const Script &lines, qsizetype jumpLine);

} // namespace ucs
