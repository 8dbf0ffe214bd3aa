// What a screen reader is told about the controls that Qt's own accessible
// objects describe too thinly: a picture says what it shows, and a message
// box announces each new message.
#pragma once

namespace pomurako::platform {

// Installs, once, the factory that gives ImageBox, Panel, announcing EditBox,
// the hint's bubble and plain top-level widgets their accessible objects. Every such control
// calls it before it can be asked for one; a window calls it before it is
// given its title.
void InstallAccessibleFactory();

}  // namespace pomurako::platform
