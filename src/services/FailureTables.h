#pragma once
// How failures of the operating system are numbered: the DOS function error
// codes and the device fault codes, and the file system's failures through them.
#include "platform/FileSystem.h"
#include "services/RunTimeError.h"

// The error number of a DOS function error code.
int systemErrorNumber(int systemFailureCode);

// The error number of a DOS device fault (critical error) code.
int deviceErrorNumber(int deviceFaultCode);

// The error number of a failed file operation; a short write is the full disk.
int errorNumberOf(const platform::FileFailure& failure);

// Raises a failed file operation's error at the location.
[[noreturn]] void raiseFailure(const platform::FileFailure& failure, Location location);
