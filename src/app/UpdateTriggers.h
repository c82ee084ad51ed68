#pragma once

#include <memory>

class QTimer;
class SparkleCheckerVLX;
class UpdateCheckerVLX;
class WebNoticeCheckerVLX;

// The program-wide online objects, made once by the start-up sequence, and
// the two operations that start the online checks.
namespace AppMethods {

struct OnlineObjects
{
    std::unique_ptr<WebNoticeCheckerVLX> xWebNoticeChecker;
    // Repeats the web-notice check every six hours.
    std::unique_ptr<QTimer> tmrWebNoticeCheck;
    std::unique_ptr<UpdateCheckerVLX> xUpdateChecker;
    // Only when an update framework was loaded.
    std::unique_ptr<SparkleCheckerVLX> xSparkleChecker;
};

OnlineObjects& Online();
// Releases the online objects (at the end of the run, and in tests).
void ReleaseOnlineObjects();

// Starts an update check: through the update framework when one was loaded,
// else the own feed. userInitiated: the user asked, so refusals are shown
// and every outcome is reported.
void ShowCheckForUpdates(bool userInitiated);

// Starts a web-notice request when notices are enabled and none is running.
void CheckForWebNotices();

// A hook after the start-up update check; does nothing.
void AskToRate();

} // namespace AppMethods
