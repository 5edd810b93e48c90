#pragma once
// The GMLAN services' setup pages in the setup dialog's lists: the $10 page on its row of the GMLAN list and the
// page of the services without parameters on every row that has a service index.
void RegisterGmlanSetupPages();
