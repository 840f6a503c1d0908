#include "preview/WebPreviewEngine.h"

#include "preview/WebPreviewView.h"

#include <QQuickWindow>

namespace {

// The web engine takes its switches from this variable when it starts, which
// is when the first view is made.
const char SwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// Ruffle is a 14 MB WebAssembly module of which a chart uses a small part:
// compiling each function at its first call, and with the baseline compiler
// only, shows the first frame a second or more sooner and halves the page's
// memory. The page makes short-lived garbage (each look at the stage is a
// copy of it) and little else: a young generation of 1 MB instead of 16
// keeps the page 10 MB smaller. Sound plays from the editor's process instead
// of a process of its own.
//
// The ways out of the preview page that are no URL requests (those the
// profile's interceptor checks): WebRTC sends no UDP but through a proxy, and
// every connection the engine opens by itself goes to a proxy that is no
// proxy, a closed port on this machine (loopback addresses too); WebTransport,
// QUIC over UDP, is not offered.
const char Switches[]
        = "--js-flags=\"--wasm-lazy-compilation --liftoff-only --max-semi-space-size=1\" "
          "--disable-features=AudioServiceOutOfProcess "
          "--force-webrtc-ip-handling-policy=disable_non_proxied_udp "
          "--proxy-server=socks5://127.0.0.1:1 --proxy-bypass-list=<-loopback> "
          "--disable-blink-features=WebTransport";

// The engine's own switch for running without its sandbox (as root it must).
const char NoSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";

// Zygotes are there to start sandboxed renderers. Without a sandbox the two
// of them only cost memory (10 MB with the sample) for the editor's one
// renderer, which then starts straight from the engine's program.
const char UnsandboxedSwitches[] = "--no-zygote";

} // namespace

WebPreviewEngine::WebPreviewEngine()
{
    // Switches the user gives come after these, so theirs hold.
    QByteArray switches = Switches;
    if (qEnvironmentVariableIsSet(NoSandboxVariable))
        switches += QByteArray(" ") + UnsandboxedSwitches;
    const QByteArray users = qgetenv(SwitchesVariable);
    if (!users.isEmpty())
        switches += ' ' + users;
    qputenv(SwitchesVariable, switches);
    // A chart draws little: the page is composed in software, which needs no
    // OpenGL driver in the editor's process and keeps the main window a plain
    // raster window when the view joins it.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

std::unique_ptr<PreviewView> WebPreviewEngine::createView(const Page &page, QWidget *parent)
{
    return std::make_unique<WebPreviewView>(page, parent);
}
