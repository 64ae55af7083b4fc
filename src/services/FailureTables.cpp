#include "services/FailureTables.h"

#include "services/RunTimeError.h"

int systemErrorNumber(int systemFailureCode) {
    switch (systemFailureCode) {
    case 2: return errorNumber::fileNotFound;     // file not found
    case 3: return errorNumber::pathNotFound;     // path not found
    case 4: return errorNumber::tooManyFiles;     // too many open files
    case 5: return errorNumber::accessDenied;     // access denied
    case 8: return errorNumber::outOfMemory;      // insufficient memory
    case 15: return errorNumber::fileNotFound;    // invalid drive
    case 16: return errorNumber::accessDenied;    // removing the current directory
    case 17: return errorNumber::notSameDevice;   // not the same device
    case 18: return errorNumber::fileNotFound;    // no more files
    default: return errorNumber::systemFailure;
    }
}

int deviceErrorNumber(int deviceFaultCode) {
    switch (deviceFaultCode) {
    case 0: return errorNumber::writeProtected;
    case 1: return errorNumber::deviceFailure;    // unknown unit
    case 2: return errorNumber::driveNotReady;
    case 4:                                        // data error
    case 6:                                        // seek error
    case 7:                                        // unknown media type
    case 8:                                        // sector not found
    case 10:                                       // write fault
    case 11: return errorNumber::mediaFault;       // read fault
    case 9: return errorNumber::outOfPaper;
    case 12: return errorNumber::deviceFailure;    // general failure
    default: return errorNumber::systemFailure;
    }
}

int errorNumberOf(const platform::FileFailure& failure) {
    using Kind = platform::FileFailure::Kind;
    switch (failure.kind) {
    case Kind::systemFailure: return systemErrorNumber(failure.code);
    case Kind::deviceFault: return deviceErrorNumber(failure.code);
    case Kind::shortWrite: return errorNumber::diskFull;
    case Kind::none: break;
    }
    return errorNumber::systemFailure;
}

void raiseFailure(const platform::FileFailure& failure, Location location) {
    raiseError(errorNumberOf(failure), location);
}
