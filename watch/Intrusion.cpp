#include "watch/Intrusion.h"

namespace tarnwick {

bool PopupWouldIntrude(const TUserActivity& Activity, TPoint Pointer) {
  if (Activity.SystemBusy) return true;
  if (!Activity.FullScreenMonitor) return false;
  const TRect& Covered = *Activity.FullScreenMonitor;
  return Covered.Left <= Pointer.X && Pointer.X < Covered.Right && Covered.Top <= Pointer.Y &&
         Pointer.Y < Covered.Bottom;
}

bool SoundWouldIntrude(const TUserActivity& Activity) {
  return Activity.SystemBusy || Activity.FullScreenMonitor.has_value();
}

}  // namespace tarnwick
