#pragma once

class T830Object;

// Ties a session to the configuration models: the reload after a new
// configuration file, the present inputs after the first frame, the numeric
// status notices, the reset when the connection is released, and the motor
// model's per-frame refresh by the data hub.
namespace SessionModelLinks {

void attach(T830Object *session);

} // namespace SessionModelLinks
