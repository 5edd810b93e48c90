#pragma once
// The entry-mode flags that the controls read from the program's data store and application object.
namespace framework {

// COzmGlobalsMgr::m_bHexIdEntry: hexadecimal identifiers in the identifier combo boxes.
bool HexIdEntryMode();
// CTavorlinApp::m_bFilterHexEntry: hexadecimal entry in the filter pattern fields.
bool FilterHexEntryMode();

} // namespace framework
