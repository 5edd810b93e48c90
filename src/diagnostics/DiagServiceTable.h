#pragma once
// The table of the diagnostic service objects: made once for the run (their pointers go to the diagnostic
// globals), saved to and loaded from a diagnostic configuration file in the file's section order, and given the
// global tester-present option.
#include <QString>

#include <cstdint>
#include <functional>

class CCanDiagServs;

// Makes the base object, every GMLAN, OBD and ISO 14229 service object and the request list (once; a second call
// does nothing) and stores their pointers in CDiagGlobalsMgr.
void CreateDiagServiceObjects();
// Deletes them and clears every pointer.
void DeleteDiagServiceObjects();
// Every service object (the base object and the request list excepted) in the order of the configuration file.
void ForEachDiagService(const std::function<void(CCanDiagServs *)> &fn);
// The global settings, then every service's section(s), written to the file once; false when that write failed
// (the file as it was). Inside a batch of the same file (the Save command's) the batch's commit writes it.
bool SaveAllDiagServiceSettings(const QString &path);
void LoadAllDiagServiceSettings(const QString &path);
// Copies the global "Enable Tester Present" option into the flag of every service that has one.
void SetTesterPresentOnAllServices(uint32_t enabled);
// Installs the save and load of the table as the application's diagnostic configuration writer and loader.
void InstallDiagConfigHooks();
