#pragma once

#include <QtGlobal>

// Our own small VISA layer: the instrument I/O operations the USB and GPIB
// plug-ins use, with the VISA status convention (negative: error, 0: success,
// positive: success with a completion code). Behind it, backends chosen at run
// time reach the instruments (see VisaBackend.h).
//
// Every handle (resource manager, find list, instrument or interface session)
// is a VisaSession; 0 is never a valid handle.

using VisaSession = quint32;
using VisaStatus = qint32;

namespace Visa {

constexpr VisaSession NoSession = 0;

constexpr VisaStatus Success = 0;
// The read filled the whole buffer; more of the answer may follow.
constexpr VisaStatus SuccessMaxCount = 1;

constexpr VisaStatus ErrorSystem = -1;
constexpr VisaStatus ErrorInvalidSession = -2;
constexpr VisaStatus ErrorResourceNotFound = -3;
constexpr VisaStatus ErrorInvalidExpression = -4;
constexpr VisaStatus ErrorTimeout = -5;
constexpr VisaStatus ErrorIo = -6;
constexpr VisaStatus ErrorNotSupported = -7;
constexpr VisaStatus ErrorInvalidAttribute = -8;
constexpr VisaStatus ErrorConnectionLost = -9;

inline bool isError(VisaStatus status) { return status < 0; }

// Length of a resource description, terminating zero included.
constexpr int FindBufferLength = 256;
// viSetBuf mask: the read buffer.
constexpr quint16 ReadBufferMask = 1;
// viSetAttribute: I/O time-out in milliseconds.
constexpr quint32 AttributeTimeout = 0x3FFF001A;
constexpr quint32 DefaultAccessMode = 0;
constexpr quint32 DefaultOpenTimeout = 0;
constexpr int DefaultTimeoutMs = 2000;

// Text of a status for log lines.
const char *statusText(VisaStatus status);

} // namespace Visa

VisaStatus viOpenDefaultRM(VisaSession *resourceManager);
VisaStatus viFindRsrc(VisaSession resourceManager, const char *expression, VisaSession *findList,
                      quint32 *count, char *description);
VisaStatus viFindNext(VisaSession findList, char *description);
VisaStatus viOpen(VisaSession resourceManager, const char *description, quint32 accessMode, quint32 openTimeout,
                  VisaSession *session);
VisaStatus viClose(VisaSession handle);
VisaStatus viSetBuf(VisaSession session, quint16 mask, quint32 size);
VisaStatus viSetAttribute(VisaSession session, quint32 attribute, quint64 value);
VisaStatus viClear(VisaSession session);
VisaStatus viWrite(VisaSession session, const char *data, quint32 count, quint32 *written);
VisaStatus viRead(VisaSession session, char *buffer, quint32 count, quint32 *read);
VisaStatus viGpibSendIFC(VisaSession session);
