#pragma once
// Posted messages, for the .cpp files of platform/ui only: the event loop delivers them.

// Runs the messages posted so far; those whose window has gone are dropped.
void DeliverPostedMessages();
bool HasPostedMessages();
