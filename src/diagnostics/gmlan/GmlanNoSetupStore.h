#pragma once
// What the page of the services without parameters serves: by its position in the setup dialog's list of
// services, the OBD trouble-code modes (03, 04, 07, 0A) and, in the GMLAN protocol mode, the GMLAN services
// $04, $20, $28 and $A2. The "04" row stands for the GMLAN $04 and the OBD mode 04 objects together.
#include <cstdint>

class CGmlanDiagService;
class CObdDiagService;

struct GmlanNoSetupServices {
    CGmlanDiagService *gmlan = nullptr;
    CObdDiagService *obd = nullptr;
};

namespace gmlannosetup {

// The objects of a service index in a protocol mode (0 GMLAN, 1 ISO 14229 and OBD); none for another index.
GmlanNoSetupServices ServicesOf(int serviceIndex, uint32_t protocolMode);
// The tester-present flag the page shows: the OBD object's where the index has one, else the GMLAN object's;
// 0 for an index that serves nothing.
uint32_t TesterPresentOf(int serviceIndex, uint32_t protocolMode);
// Stores the page's tester-present choice and the diagnostic globals' identifiers and channel into every object
// of the index; a cleared choice also clears the global "Enable Tester Present" option.
void Store(int serviceIndex, uint32_t protocolMode, uint32_t testerPresent);

} // namespace gmlannosetup
