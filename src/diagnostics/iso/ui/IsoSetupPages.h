#pragma once
// The setup pages of the ISO 14229 rows of the diagnostic setup dialog's list, registered at start-up.
void RegisterIsoSetupPages();
