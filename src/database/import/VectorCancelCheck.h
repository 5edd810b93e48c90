#pragma once
// The cancel question of the Vector readers: when the progress dialog's Cancel has set the application's flag,
// "Do you want to terminate?" (Yes, No). Yes ends the parse; No clears the flag and the parse goes on (a Cancel
// pressed again while the question is shown asks again at the next line).

// True when the parse must end now.
bool VectorParseCancelled();
