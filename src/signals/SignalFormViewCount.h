#pragma once
// How many signal form views ("Advanced Display") exist: counted by the view itself, read by the diagnostic
// response view, which opens no second one.
extern int g_nSignalFormViews;
