#pragma once

// Milestones of the start-up with the milliseconds since main() began, for
// finding where start-up time goes: QT_LOGGING_RULES="calyxor.startup.debug=true".
namespace StartupTrace {

// The first call starts the clock.
void mark(const char *milestone);

} // namespace StartupTrace
