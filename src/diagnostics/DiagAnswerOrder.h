#pragma once
// The order in which the response view and the saved log walk a request's response records. Several ECUs that
// answer one functional request send their segmented answers at the same time, their frames interleaved on the
// bus; read in bus order, one ECU's bytes run into another's. Each answering ECU's records are therefore taken
// together, in the order they came, the ECUs in the order of their first record, as one ECU's answer alone would
// be. The tester's flow control goes with the answer whose first frame it answered.
#include <vector>

struct DiagFrameRecord;

namespace answerorder {

// Every record of the list from head on (unfilled ones too, where they stand in their ECU's run).
std::vector<const DiagFrameRecord *> ByEcu(const DiagFrameRecord *head);

} // namespace answerorder
