#pragma once
// The makers of the OBD modes' own setup pages in the setup dialog's rows, registered at start-up.
void RegisterObdSetupPages();
