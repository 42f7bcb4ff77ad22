/*
 * Runs the launcher on the Linux platform, with a command line rebuilt from argv by
 * MakeBramwickCommandLine.
 */
#include "Launcher/Common/Bramwick.h"
#include "Launcher/Common/BramwickCommandLine.h"
#include "Launcher/Common/Platform/LinuxLauncherPlatform.h"

namespace {

BramwickPlatform::LinuxLauncherPlatform thePlatform;
CBramwick theApp(thePlatform);

}  // namespace

int main(int argc, char** argv) { return RunApplication(theApp, argc, argv, MakeBramwickCommandLine); }
