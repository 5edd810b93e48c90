#pragma once

// The results of the program source object's operations; its callers turn them into messages.
namespace SrcResult {
constexpr int Ok = 0;
constexpr int LoadFailed = 2;
constexpr int IndexOutOfRange = 3;
constexpr int NotFound = 4;
constexpr int CSourceFailed = 6;
constexpr int NameHeld = 7;
constexpr int OtherFailure = 65535;
} // namespace SrcResult
