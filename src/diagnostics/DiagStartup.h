#pragma once
#include <cstdint>

// What the application's start-up asks of the diagnostics: the service objects and the diagnostic configuration
// hooks (before the last configuration is loaded), then the default address identifiers, the per-channel
// identifier sets with the default current set, and the DTC names.

// Makes the service objects (once) and installs the diagnostic configuration writer and loader.
void SetUpDiagnosticServices();
// The default address-id entries of every empty channel list, the identifier-set nodes, the current identifier
// set 0x20000000, 0x7DF, 0x7E8, 0x5E8, the multi-response time-out ([DIAGNOSTICS] TimeOutValue of the settings
// file, 10000 ms when missing or not positive) and the DTC names.
void SetUpDiagnosticDefaults();
// The multi-response interval of [DIAGNOSTICS] TimeOutValue of the settings file ("10000" when the key is missing),
// read as a decimal number from its first 19 characters. False, and *ms unchanged, when the text does not begin
// with a positive number.
bool ReadMultiResponseTimeout(uint32_t *ms);
// Creates the identifier-set node of every logical channel 1 to 12 (the functional address lists of the setup
// dialog); existing nodes stay.
void BuildFunctionalAddressLists();
// Reads the [DTC_NAMES] section of "VXDiagInput.ini" into the data store's DTC name table. A missing file or
// section changes nothing.
void LoadDtcNames();
