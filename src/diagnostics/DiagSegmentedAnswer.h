#pragma once
// A positive answer that the ECU of a service answered by one single frame sends segmented all the same: the
// answer is the request's, in every service family, and is taken by this one rule: its first frame (the response
// service id and the compared bytes after the length), the tester's flow control to it and its consecutive frames
// while the answer is open. The answer ends a physically addressed request when its last frame has come. The
// families differ only in which identifiers answer and which carry the tester's flow control; the caller decides
// both.
#include <cstdint>

struct DiagRequestNode;

namespace seganswer {

// What makes a first frame the service's positive answer.
struct PositiveForm {
    uint8_t rsid = 0;
    // The bytes that follow the response service id and must repeat the request's (-1: none).
    int compare[2] = {-1, -1};
    // The first compared byte is compared with bit 7 cleared on both sides.
    bool firstBit7Cleared = false;
    // 29-bit identifiers: the answer's first frame gives the identifier of the tester's flow control.
    bool ext29 = false;
};

// One frame offered to a request awaiting an answer that is not a single frame. echo: the device's echo of a
// frame the tester sent; answerId: a received frame is from an identifier that answers the request; testerFcId:
// an echoed frame is on an identifier of the tester's flow control to that answer.
void Take(const PositiveForm &form, DiagRequestNode *node, uint32_t timeStamp, uint32_t id, const uint8_t *data,
          uint8_t length, bool echo, bool answerId, bool testerFcId);

} // namespace seganswer
