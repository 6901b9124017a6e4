#!/usr/bin/python3
"""The page in a browser, served from 127.0.0.1 as a static host would.

  web_check.py e2e ENGINE SCALE   the real-window test against the page in a window of
                                  its own, in Chromium, Firefox or WebKit
  web_check.py page chromium      what Chromium's accessibility tree holds, the focus as
                                  the keyboard moves it, a quiet console and nothing the
                                  page's content policy blocks (sent as a header too),
                                  installability, the page opened again with the server
                                  gone, a new build reaching it half uploaded and whole,
                                  two builds in two folders, phones and a tablet (typing
                                  too), faults that stop the program or not, the page as
                                  a file
  web_check.py page ENGINE        what Firefox or WebKit hands a screen reader over AT-SPI
                                  (in a D-Bus session of its own: dbus-run-session)
  web_check.py browser ENGINE SCALE URL  (for the real-window test) a fresh browser
                                  window whose inside is the page, at the window's size

From CTest: VENDROLA_WEB_PAGE (the page's folder), VENDROLA_E2E (the
real-window test), VENDROLA_WEB_SCRATCH (profiles) and VENDROLA_WEB_TOOLS
(npm's axe-core and lighthouse).
"""

import base64
import functools
import glob
import gzip
import http.server
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # python3-websocket

SCRATCH = os.environ.get("VENDROLA_WEB_SCRATCH", tempfile.gettempdir())
os.makedirs(SCRATCH, exist_ok=True)
CHROMIUM = ["/usr/bin/chromium", "--no-first-run", "--no-default-browser-check", "--test-type",
            "--no-sandbox", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--password-store=basic"]
COLOURS = ["червен", "маслинено каки", "сьомга", "тъмнозелен", "лазурен", "морскозелен",
           "пурпурночервен", "магента"]
MONTHS = ["януари", "февруари", "март", "април", "май", "юни", "юли", "август", "септември",
          "октомври", "ноември", "декември"]


class Files(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}
    missing = []
    # Whether the host compresses what has no precompressed sibling itself, as
    # most hosts do (gzip, as they send it).
    compress = False
    # Headers the host sends with every file. Each visit asks the host
    # again, so that without it only what the page keeps opens.
    sent = {"Cache-Control": "no-cache"}

    def end_headers(self):
        for name, value in Files.sent.items():
            self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        """A file's precompressed sibling where the browser takes its coding, as
        nginx's gzip_static and Caddy's precompressed send them."""
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for suffix, coding in ((".br", "br"), (".gz", "gzip")):
            if coding in accepted and os.path.isfile(path + suffix):
                with open(path + suffix, "rb") as file:
                    return self.encoded(path, coding, file.read())
        if Files.compress and "gzip" in accepted and os.path.isfile(path) \
                and not path.endswith((".png", ".zip")):
            with open(path, "rb") as file:
                return self.encoded(path, "gzip", gzip.compress(file.read()))
        return super().send_head()

    def encoded(self, path, coding, data):
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return io.BytesIO(data)

    def send_error(self, code, *args, **kwargs):
        Files.missing.append(self.path)
        super().send_error(code, *args, **kwargs)

    def log_message(self, *args):
        pass


def serve(folder=None, port=0):
    handler = functools.partial(Files, directory=folder or os.environ["VENDROLA_WEB_PAGE"])
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def profile():
    """A fresh profile whose app windows have the window manager's frame, and
    that offers no translation of the page over it."""
    folder = tempfile.mkdtemp(prefix="profile-", dir=SCRATCH)
    os.makedirs(f"{folder}/Default")
    with open(f"{folder}/Default/Preferences", "w") as preferences:
        json.dump({"browser": {"custom_chrome_frame": False}, "translate": {"enabled": False}},
                  preferences)
    return folder


# Firefox without its toolbars, in the window manager's frame, quiet at its
# first start, the page's window in CSS pixels at the scale given.
FIREFOX_PREFERENCES = {
    "toolkit.legacyUserProfileCustomizations.stylesheets": True, "browser.tabs.inTitlebar": 0,
    "browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore", "app.update.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False, "browser.warnOnQuit": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.connectivity-service.enabled": False, "browser.safebrowsing.update.enabled": False,
    # Scroll bars that stay, rather than fade out while the screen is compared.
    "widget.gtk.overlay-scrollbars.enabled": False,
}


def firefox(scale, url):
    folder = profile()
    preferences = dict(FIREFOX_PREFERENCES, **{"layout.css.devPixelsPerPx": str(scale)})
    with open(f"{folder}/user.js", "w") as user:
        user.writelines(f'user_pref("{k}", {json.dumps(v)});\n' for k, v in preferences.items())
    os.makedirs(f"{folder}/chrome")
    with open(f"{folder}/chrome/userChrome.css", "w") as chrome:
        chrome.write("#navigator-toolbox { visibility: collapse !important; }\n")
    with open(f"{folder}/xulstore.json", "w") as store:
        json.dump({"chrome://browser/content/browser.xhtml": {"main-window": {
            "width": "609", "height": "367", "sizemode": "normal"}}}, store)
    os.execv("/usr/bin/firefox-esr", ["firefox-esr", "--no-remote", "--profile", folder, url])


def webkit(scale, url):
    """WebKitGTK, the engine of Safari and of every browser on an iPhone or
    iPad, in a window of its own: the window is the web view."""
    folder = profile()
    os.environ.update(GDK_SCALE=str(scale), XDG_DATA_HOME=folder, XDG_CACHE_HOME=folder)
    import gi  # python3-gi, gir1.2-webkit2-4.1
    gi.require_version("Gtk", "3.0")
    gi.require_version("WebKit2", "4.1")
    from gi.repository import Gtk, WebKit2
    window, view = Gtk.Window(), WebKit2.WebView()
    window.add(view)
    window.set_default_size(609, 367)
    window.set_resizable(False)
    view.connect("notify::title", lambda *_: window.set_title(view.get_title() or ""))
    window.connect("destroy", lambda *_: Gtk.main_quit())
    # F5 reloads, as in a browser.
    window.connect("key-press-event", lambda _, key: key.keyval == 0xffc2 and view.reload())
    view.load_uri(url)
    window.show_all()
    Gtk.main()


def browser(engine, scale, url):
    if engine == "firefox":
        firefox(scale, url)
    elif engine == "webkit":
        webkit(scale, url)
    else:
        os.execv(CHROMIUM[0], CHROMIUM + [f"--user-data-dir={profile()}", f"--app={url}",
                                          "--window-size=609,367",
                                          f"--force-device-scale-factor={scale}"])


def e2e(engine, scale):
    server, url = serve()
    command = f"/usr/bin/python3 {os.path.abspath(__file__)} browser {engine} {scale} {url}"
    environment = dict(os.environ, VENDROLA_E2E_COMMAND=command, VENDROLA_E2E_SCALE=scale,
                       QT_QPA_PLATFORM="offscreen")
    test = os.environ["VENDROLA_E2E"]
    status = subprocess.call([test], cwd=os.path.dirname(test), env=environment)
    server.shutdown()
    for folder in glob.glob(f"{SCRATCH}/profile-*"):
        shutil.rmtree(folder, ignore_errors=True)
    return status


class DevTools:
    """Chromium's DevTools protocol on one page, with the events it sent."""

    def __init__(self, url, before=None, wait=True):
        """Opens url, waiting for the window unless told not to; before(self), if given,
        prepares the page first (a device to emulate)."""
        self.folder = folder = profile()
        self.process = subprocess.Popen(CHROMIUM + ["--headless=new", "--remote-debugging-port=0",
                                                    f"--user-data-dir={folder}", "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = f"{folder}/DevToolsActivePort"
        until(lambda: os.path.exists(port_file) and open(port_file).read().count("\n") >= 1)
        port = open(port_file).read().split()[0]
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(p for p in pages if p["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id, self.events = 0, []
        for domain in ("Page", "Runtime", "Log", "Accessibility"):
            self.call(f"{domain}.enable")
        # What the page's content policy blocks, in every document it opens;
        # the program's exports, for a check to call as the page would; and
        # the page's last look for a new build of itself, for a check to wait for.
        self.call("Page.addScriptToEvaluateOnNewDocument", source="""window.blocked = [];
            document.addEventListener('securitypolicyviolation',
                (e) => blocked.push(`${e.effectiveDirective} ${e.blockedURI}`));
            const instantiate = WebAssembly.instantiate;
            WebAssembly.instantiate = (...args) => instantiate.apply(WebAssembly, args)
                .then((made) => { window.program = (made.instance || made).exports; return made; });
            const update = window.ServiceWorkerRegistration && ServiceWorkerRegistration.prototype.update;
            if (update)
                ServiceWorkerRegistration.prototype.update = function () {
                    return (window.updated = update.call(this));
                };""")
        if before:
            before(self)
        self.open(url, wait)

    def open(self, url, wait=True):
        """Goes to url and waits for the window there; false if it does not come."""
        self.call("Page.navigate", url=url)
        try:
            until(lambda: not wait or self.evaluate(
                f"location.href === {json.dumps(url)} && {WINDOW_UP}") is True, 60)
            return True
        except TimeoutError:
            return False

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        return result["result"].get("value")

    KEYS = {"space": (" ", "Space", 32, " "), "Return": ("Enter", "Enter", 13, "\r"),
            "Tab": ("Tab", "Tab", 9, ""), "Right": ("ArrowRight", "ArrowRight", 39, ""),
            "End": ("End", "End", 35, "")}

    def press(self, name, repeats=0):
        """A key ("shift+" before it, with Shift) pressed, held for as many of its repeats
        as given, and let go."""
        key, code, keycode, text = self.KEYS[name.removeprefix("shift+")]
        for kind, repeat in [("keyDown", False)] + [("keyDown", True)] * repeats + [("keyUp", False)]:
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode,
                      text=text if kind == "keyDown" else "", autoRepeat=repeat,
                      modifiers=8 if name.startswith("shift+") else 0)

    def hold(self, name):
        """A key held down for a few of its repeats."""
        self.press(name, repeats=3)

    def type(self, text):
        """A real keyboard's keys."""
        for key in text:
            for kind in ("keyDown", "keyUp"):
                self.call("Input.dispatchKeyEvent", type=kind, key=key, text=key if kind == "keyDown" else "")

    def insert(self, text):
        """Text as an on-screen keyboard or a paste gives it to the focused field."""
        self.call("Input.insertText", text=text)

    def paste(self, text):
        """Text put on the clipboard, then Ctrl+V."""
        origin = self.evaluate("location.origin")
        self.call("Browser.grantPermissions", origin=origin,
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})")
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key="v", code="KeyV", modifiers=2,
                      windowsVirtualKeyCode=86, commands=["paste"] if kind == "keyDown" else [])

    def text_box(self):
        return self.evaluate("document.querySelector('#window textarea').value")

    def activate(self, role, name):
        """What a screen reader's activate does in Chromium: a click on the element."""
        self.evaluate(f"[...document.querySelectorAll('#window [role={role}]')].find((e) => "
                      f"e.getAttribute('aria-label') === {json.dumps(name)}).click()")

    def tree(self):
        """(role, name, description, focused, selected) of every node a screen reader gets,
        in the page's order."""
        nodes = {node["nodeId"]: node
                 for node in self.call("Accessibility.getFullAXTree")["nodes"]}
        ordered = []

        def walk(node):
            if not node.get("ignored"):
                properties = {p["name"]: p["value"].get("value")
                              for p in node.get("properties", [])}
                ordered.append((node.get("role", {}).get("value"),
                                node.get("name", {}).get("value", ""),
                                node.get("description", {}).get("value", ""),
                                bool(properties.get("focused")), bool(properties.get("selected"))))
            for child in node.get("childIds", []):
                if child in nodes:
                    walk(nodes[child])
        for node in nodes.values():
            if not node.get("parentId"):
                walk(node)
        return ordered

    def focused(self):
        """The focused node; the document around it counts as focused too."""
        nodes = [(role, name) for role, name, _, focused, _ in self.tree() if focused]
        return nodes[-1] if nodes else None

    def close(self):
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def until(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError("gave up waiting")
        time.sleep(0.2)


def soon(condition, seconds=10):
    """Whether the condition holds within the seconds given."""
    try:
        until(condition, seconds)
        return True
    except TimeoutError:
        return False


failures = []


def check(what, condition):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def heard(reader, engine):
    """What a screen reader finds in the page and hears as the keyboard works it, read
    from the browser's accessibility tree: reader.tree() gives (role, name, description,
    focused, selected) of each node in the page's order, in Chromium's role names."""
    tree = reader.tree()
    names = {(role, name) for role, name, *_ in tree}
    check(f"{engine}: the colour buttons say their colour and that it is free",
          all(("button", f"Цвят {c} – свободен") in names for c in COLOURS))
    check(f"{engine}: the action buttons and the labels are there",
          {("button", "Изведи"), ("button", "Изчисти"), ("StaticText", "Изберете цвят"),
           ("button", "Jan"), ("StaticText", "04 - Обем информация")} <= names)
    # Each list's values, from its items as they follow it.
    values, current = [], None
    for role, name, *_ in tree:
        if role == "listbox":
            current = [] if name.startswith("Серия") else None
            if current is not None:
                values.append(current)
        elif role == "option" and current is not None:
            current.append(name.split(": ")[1])
    check(f"{engine}: each list is a list box of its series, its items 'month: value'",
          len(values) == 4 and all(
              ("listbox", f"Серия 0{i + 1}") in {(r, n.split(" –")[0]) for r, n in names}
              and len(values[i]) == 12
              and all(("option", f"{MONTHS[j]}: {values[i][j]}") in names for j in range(12))
              for i in range(4)))
    if len(values) != 4 or any(len(series) != 12 for series in values):
        return
    chart = [node for node in tree if node[1] == "Диаграма на посещенията"]
    check(f"{engine}: the chart is there with its description",
          len(chart) == 1 and chart[0][0] == "listbox" and chart[0][2] == "празна")

    def month(j):
        return f"{MONTHS[j]}: " + ", ".join(values[i][j] for i in range(4))
    check(f"{engine}: the chart's months say their four values", ("option", month(5)) in names)

    def press(key):
        """A key that moves the focus, and the focus once it has moved."""
        before = reader.focused()
        reader.press(key)
        soon(lambda: reader.focused() != before, 5)
        return reader.focused()
    check(f"{engine}: the focus starts on the first colour",
          soon(lambda: reader.focused() == ("button", "Цвят червен – свободен")))
    # Enter held, the first key the window gets, then Space held: a colour each.
    reader.hold("Return")
    soon(lambda: reader.focused() != ("button", "Цвят червен – свободен"))
    reader.hold("space")
    check(f"{engine}: Space uses the colour and the focus moves on",
          soon(lambda: reader.focused() == ("button", "Цвят сьомга – свободен"))
          and soon(lambda: ("button", "Цвят маслинено каки – използван") in
                   {(r, n) for r, n, *_ in reader.tree()}))
    focused = reader.focused()
    for _ in range(20):
        if focused == ("listbox", "Диаграма на посещенията"):
            break
        focused = press("Tab")
    check(f"{engine}: Tab reaches the chart", focused == ("listbox", "Диаграма на посещенията"))
    # The keys' repeats long over, the Tab key having come after them.
    check(f"{engine}: a held Enter or Space uses one colour",
          {("button", "Цвят червен – използван"), ("button", "Цвят сьомга – свободен")}
          <= {(r, n) for r, n, *_ in reader.tree()})
    check(f"{engine}: Right reaches January with its values", press("Right") == ("option", month(0)))
    check(f"{engine}: End reaches December", press("End") == ("option", month(11)))
    check(f"{engine}: the lists select December too", soon(lambda: all(
        selected for role, name, _, _, selected in reader.tree()
        if role == "option" and name == f"декември: {values[0][11]}")))
    # Left and come back, the chart gives the focus to its month selected, as a list does.
    press("Tab")
    check(f"{engine}: Shift+Tab back to the chart reaches December",
          press("shift+Tab") == ("option", month(11)))
    # A screen reader's activate on a month of the chart selects that month
    # in every list; on a list's item, it selects that item (August: in view
    # below July, where a screen reader finds it; Firefox acts only on items
    # in view).
    reader.activate("option", month(6))
    check(f"{engine}: activating the chart's July selects July in every list",
          soon(lambda: sum(selected for role, name, _, _, selected in reader.tree()
                           if role == "option" and name.startswith("юли: ")) == 5))
    reader.activate("option", f"август: {values[1][7]}")
    check(f"{engine}: activating a list's item selects it", soon(lambda: any(
        selected for role, name, _, _, selected in reader.tree()
        if role == "option" and name == f"август: {values[1][7]}")))
    # The text box, reached with Tab, takes a keyboard's keys, the text an
    # on-screen keyboard gives it and a paste, each once.
    focused = reader.focused()
    for _ in range(20):
        if (focused or ("",))[0] == "textbox":
            break
        focused = press("Tab")
    before = reader.text_box()
    reader.insert("Здравей")
    reader.type("ab")
    reader.paste("Пейст")
    # A busy machine's browser may take a while to hand the paste over.
    soon(lambda: "ЗдравейabПейст" in reader.text_box())
    after = reader.text_box()
    check(f"{engine}: the text box takes what is typed, inserted and pasted, once",
          "ЗдравейabПейст" in after and after.replace("ЗдравейabПейст", "", 1) == before)


def policy():
    """The page's own content policy, as its index.html declares it."""
    with open(f"{os.environ['VENDROLA_WEB_PAGE']}/index.html") as html:
        return re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"',
                         html.read()).group(1)


def page():
    # The host sends the page's own content policy as a header too, as a
    # school's may, with Trusted Types required besides and the policies it
    # allows named.
    Files.sent["Content-Security-Policy"] = policy() + TRUSTED_TYPES.format("vendrola")
    siblings()
    server, url = serve()
    chromium = DevTools(url)
    check("the page's title is the window's",
          chromium.evaluate("document.title").startswith("www.vendrola.bg ИТ"))
    check("the loading status has left the page and what a screen reader finds",
          chromium.evaluate("document.getElementById('status') === null")
          and not [node for node in chromium.tree() if node[0] in ("status", "progressbar")])
    heard(chromium, "chromium")
    errors = [e for e in chromium.events
              if e.get("method") == "Runtime.exceptionThrown"
              or (e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error")
              or (e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")]
    check("nothing at error level in the console", not errors)
    check("the content policy, declared and sent, blocks nothing", chromium.evaluate("blocked") == [])
    check("no request for a file the page does not have", not Files.missing)
    installability = chromium.call("Page.getInstallabilityErrors")["installabilityErrors"]
    check("Chromium can install the page as an app", installability == [])

    chromium.evaluate("navigator.serviceWorker.ready.then(() => true)")
    server.shutdown()
    server.server_close()
    check("without the server the page opens from what it kept", chromium.open(url))
    second_build(chromium, url)
    faults(chromium)
    chromium.close()
    face(serve()[1])
    lost_storage()
    two_copies()
    little_storage(serve()[1])
    devices(serve()[1])
    other_policies()
    opened_from_file()
    return 1 if failures else 0


TRUSTED_TYPES = "; require-trusted-types-for 'script'; trusted-types {}"


def other_policies():
    """A host whose Trusted Types allow other policies than the page's: the window runs."""
    sent = Files.sent["Content-Security-Policy"]
    Files.sent["Content-Security-Policy"] = policy() + TRUSTED_TYPES.format("a b")
    chromium = DevTools(serve()[1])
    until(lambda: chromium.evaluate("performance.getEntriesByName('vendrola-painted').length > 0"))
    check("Trusted Types that do not allow the page's policy leave the window running",
          chromium.evaluate(f"{WINDOW_UP} && !document.getElementById('status')"))
    chromium.close()
    Files.sent["Content-Security-Policy"] = sent


def siblings():
    """Each precompressed sibling decompresses to its file, and every file that
    compresses has both."""
    folder, wrong, count = os.environ["VENDROLA_WEB_PAGE"], [], 0
    for directory, _, names in os.walk(folder):
        for name in (n for n in names if not n.endswith((".br", ".gz"))):
            path = os.path.join(directory, name)
            if name.endswith((".png", ".woff2", ".zip")) or os.path.getsize(path) < 1024:
                continue
            with open(path, "rb") as file:
                whole = file.read()
            unpacked = [subprocess.run([tool, "--decompress", "--stdout", path + suffix],
                                       capture_output=True).stdout if os.path.isfile(path + suffix)
                        else None for tool, suffix in (("brotli", ".br"), ("gzip", ".gz"))]
            count += 1
            if unpacked != [whole, whole]:
                wrong.append(os.path.relpath(path, folder))
    check(f"the {count} files that compress have .br and .gz siblings that decompress to them"
          + (f" (not: {', '.join(wrong)})" if wrong else ""), count and not wrong)


SKIPPED = 77  # CTest's SKIP_RETURN_CODE for a check that could not run


def audits():
    """What the web's own checkers find: axe-core in the page as it opens and with a
    month chosen, with a mouse and on a phone, and Lighthouse's accessibility, best
    practices and SEO in its own browser, a phone's by default. Skipped where the web
    command could not install them."""
    tools = os.environ.get("VENDROLA_WEB_TOOLS")
    if not tools:
        print("SKIPPED: axe-core and Lighthouse, which the web command could not install")
        return SKIPPED
    Files.sent["Content-Security-Policy"] = policy()
    server, url = serve()
    # On a phone its rule for the targets' size (WCAG 2.2's 24 pixels) too, which it leaves
    # out unless asked; with a mouse the window's designed colour buttons are 17 pixels.
    for device, before, sized in (("", None, "false"), (" on a phone", emulate(360, 740, 3), "true")):
        chromium = DevTools(url, before)
        with open(f"{tools}/node_modules/axe-core/axe.min.js") as axe:
            chromium.evaluate(axe.read() + "; true")
        for state in ("as it opens", "with a month chosen"):
            if state != "as it opens":
                chromium.evaluate("document.getElementById('Command3-0').click(); "
                                  "document.getElementById('Label1-7').click(); true")
            found = chromium.evaluate(f"axe.run({{ rules: {{ 'target-size': {{ enabled: {sized} }} }} }})"
                                      ".then((r) => r.violations.map((v) => v.id))")
            check(f"axe-core finds nothing on the page{device} {state} {found}", found == [])
        chromium.close()
    report = subprocess.run(
        [f"{tools}/node_modules/.bin/lighthouse", url, "--output=json", "--quiet",
         "--only-categories=accessibility,best-practices,seo",
         "--chrome-flags=--headless=new --no-sandbox"],
        env=dict(os.environ, CHROME_PATH=CHROMIUM[0]), capture_output=True, text=True)
    result = json.loads(report.stdout or "{}")
    categories = result.get("categories", {})
    failing = {ref["id"] for category in categories.values() for ref in category["auditRefs"]
               if result["audits"][ref["id"]]["score"] not in (None, 1)}
    check(f"Lighthouse finds nothing in the page's accessibility, best practices and SEO on a phone "
          f"{failing}", len(categories) == 3 and not failing)
    server.shutdown()
    return 1 if failures else 0


def face(url):
    """What the page's own elements do as the window's controls: the lists as the program
    and the keys select in them, a used colour button, and the chart on whole device
    pixels at pixel ratios where a bar falls between them, drawn again as the ratio changes."""
    chromium = DevTools(url)
    lists = "[...document.querySelectorAll('#window .list')]"
    chosen = (f"{lists}.map((l) => [...l.children].findIndex((o) => "
              "o.getAttribute('aria-selected') === 'true'))")
    click = "(id) => document.getElementById(id).click()"
    chromium.evaluate(f"({click})('Label1-13')")
    shown = (f"{lists}.every((l) => {{ const o = l.children[11].getBoundingClientRect(), "
             "r = l.getBoundingClientRect(); return o.top >= r.top && o.bottom <= r.bottom; })")
    check("December's label selects December in every list, scrolled into view",
          chromium.evaluate(chosen) == [11] * 4 and chromium.evaluate(shown))
    chromium.evaluate(f"({click})('Command3-1')")
    check("«Изчисти» leaves nothing selected and every list at its top",
          chromium.evaluate(chosen) == [-1] * 4
          and chromium.evaluate(f"{lists}.every((l) => l.scrollTop === 0)"))

    # The keys in a list: the first step selects the item in view, then the
    # arrows, End and Home, and the first digit of a value.
    values = chromium.evaluate("[...document.querySelectorAll('#List1-1 [role=option]')]"
                               ".map((o) => o.textContent)")
    chromium.evaluate("document.querySelector('#List1-1 [tabindex=\"0\"]').focus(); true")
    steps = []
    for key in ("ArrowDown", "ArrowDown", "End", "Home"):
        chromium.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=key)
        steps.append(chromium.evaluate(f"{chosen}[1]"))
    digit = values[5][0]
    chromium.call("Input.dispatchKeyEvent", type="keyDown", key=digit, text=digit)
    expected = next(j for j in range(1, 12) if values[j].startswith(digit))
    check(f"a list's keys select as on the desktop {steps}",
          steps == [0, 1, 11, 0] and chromium.evaluate(f"{chosen}[1]") == expected
          and chromium.evaluate("document.activeElement.getAttribute('aria-selected')") == "true")

    # A used colour is crossed out and skipped by the Tab key.
    chromium.evaluate("document.getElementById('Command1-1').focus(); true")
    chromium.evaluate(f"({click})('Command1-2')")
    chromium.press("Tab")
    check("a used colour button is crossed out and the Tab key passes it by",
          chromium.evaluate("document.getElementById('Command1-2').disabled && getComputedStyle("
                            "document.getElementById('Command1-2')).backgroundImage !== 'none'")
          and chromium.evaluate("document.activeElement.id") == "Command1-3")

    # A mouse press on the chart, held over March, chooses no month however long, and
    # focuses the month selected; the months run left to right.
    chromium.evaluate(f"({click})('Label1-13')")
    march = chromium.evaluate("(() => { const r = document.querySelector('#Picture1-0 .parts')"
                              ".getBoundingClientRect(); return [r.x + r.width * 2.5 / 12, r.y + 9]; })()")
    for kind, held in (("mousePressed", 0), ("mouseReleased", 1.5)):
        chromium.call("Input.dispatchMouseEvent", type=kind, x=march[0], y=march[1], button="left",
                      clickCount=1, timestamp=time.time() + held)
    check("a mouse press held on the chart chooses no month, and focuses the one selected",
          chromium.evaluate(chosen) == [11] * 4 and chromium.evaluate(
              "(({ activeElement: a }) => [...a.parentElement.children].indexOf(a) === 11 && "
              "a.parentElement.getAttribute('aria-orientation') === 'horizontal')(document)"))
    chromium.evaluate(f"({click})('Command3-0')")
    # The browser's window each time a little wider, as when it moves to
    # another screen.
    for step, ratio in enumerate((1, 1.25, 1.5, 3, 1)):
        chromium.call("Emulation.setDeviceMetricsOverride", width=610 + step, height=367,
                      deviceScaleFactor=ratio, mobile=False)
        soon(lambda: chromium.evaluate(BARS) == "")
        bars = chromium.evaluate(BARS)
        check(f"at pixel ratio {ratio} every bar is 3 whole device pixels wide, in its colour, "
              f"and nothing is smoothed {bars}", bars == "")
    # Every caption's first word is on its label's first line, a leading space (" May")
    # not taken for a place to wrap; a caption too long for its label (its words twice,
    # as a translation may make it) wraps at its words, as on the desktop.
    check("every label's caption begins on its first line", chromium.evaluate(
        "[...document.querySelectorAll('[id^=Label]')].every((e) => { const range = document.createRange(), "
        "text = e.firstChild, first = text.data.search(/\\S/); range.setStart(text, first); "
        "range.setEnd(text, first + text.data.slice(first).search(/\\s|$/)); "
        "const word = range.getBoundingClientRect(); "
        "return word.top - e.getBoundingClientRect().top < word.height / 2; })"))
    check("a label's caption wraps within its width", chromium.evaluate(
        "['Label1-1', 'Label1-2'].every((id) => { const label = document.getElementById(id); "
        "label.textContent += ` ${label.textContent}`; return label.scrollWidth <= label.clientWidth; })"))
    chromium.close()


# What is wrong with the chart's bars on its canvas, or "": every bar at the
# device pixel its twips give, three wide, of one colour, with the
# background on either side, and no colour in the drawing area but the
# background and the bars'.
BARS = """(() => {
    const canvas = document.querySelector('#Picture1-0 canvas'), ratio = canvas.width / 424;
    if (Math.abs(canvas.width - canvas.getBoundingClientRect().width * devicePixelRatio) > 1)
        return `canvas ${canvas.width} for ${canvas.getBoundingClientRect().width} CSS px`;
    const inset = Math.round(2 * ratio), height = Math.round(131 * ratio) - inset;
    const data = canvas.getContext('2d').getImageData(inset, inset, Math.round(422 * ratio) - inset,
                                                      height);
    const at = (x, y) => data.data.slice(4 * (y * data.width + x), 4 * (y * data.width + x) + 3).join();
    const background = '239,239,239', colours = new Set([background]);
    for (let j = 0; j < 12; ++j)
        for (let k = 0; k < 4; ++k) {
            const x = Math.floor((540 * j + 60 * (k + 1)) * ratio / 15 + 0.5), y = height - 1;
            const bar = at(x, y);
            colours.add(bar);
            if (bar === background || at(x - 1, y) !== bar || at(x + 1, y) !== bar ||
                at(x - 2, y) !== background || at(x + 2, y) !== background)
                return `month ${j} series ${k} at ${x}`;
        }
    for (let i = 0; i < data.data.length; i += 4)
        if (!colours.has(data.data.slice(i, i + 3).join()))
            return `stray colour ${data.data.slice(i, i + 3).join()}`;
    return '';
})()"""


def lost_storage():
    """The worker goes to the network for a file its storage has lost, and for every file
    when it has lost them all."""
    server, url = serve()
    chromium = DevTools(url)
    chromium.evaluate("navigator.serviceWorker.ready.then(() => true)")
    chromium.open(url)
    controlled = chromium.evaluate("!!navigator.serviceWorker.controller")
    chromium.evaluate("caches.keys().then((names) => caches.open(names[0])).then((cache) => "
                      "cache.keys().then((kept) => cache.delete(kept.find((request) => "
                      "request.url.endsWith('/vendrola.wasm'))))).then(() => true)")
    check("a file its storage has lost, the page's worker fetches", controlled and chromium.open(url))
    chromium.evaluate("caches.keys().then((names) => Promise.all(names.map((name) => "
                      "caches.delete(name)))).then(() => true)")
    check("with its storage all lost, the page still opens online",
          chromium.open(url) and chromium.evaluate("!!navigator.serviceWorker.controller"))
    chromium.close()
    server.shutdown()
    server.server_close()


def faults(chromium):
    """Only the program's own faults stop it: a trap, and a run-time error, which the page
    shows in the program's words."""
    # Each heard by the page first, which listened first.
    chromium.evaluate("""new Promise((heard) => {
        addEventListener('unhandledrejection', heard, { once: true });
        Promise.reject(new Error('a browser feature failed')); }).then(() => true)""")
    check("a rejected promise not the program's leaves it running",
          chromium.evaluate(f"{WINDOW_UP} && !document.getElementById('status')"))
    chromium.evaluate("""new Promise((heard) => {
        addEventListener('error', heard, { once: true });
        setTimeout(() => { throw new WebAssembly.RuntimeError('unreachable'); }); }).then(() => true)""")
    check("a trap in the program stops it, with the page saying so where the focus is",
          "спря неочаквано" in (chromium.evaluate("document.activeElement.closest('#status')?.innerText")
                                or "")
          and not chromium.evaluate(WINDOW_UP))
    # A press on a month the chart does not have does nothing; a click on a
    # colour button the window does not have (Command1 is the program's array
    # 2) is a run-time error, its index whole, not cut to 16 bits.
    chromium.open(chromium.evaluate("location.href"))
    chromium.evaluate("program.vendrola_part(65536); program.vendrola_part(-1); true")
    check("a press on a part the chart does not have selects nothing",
          chromium.evaluate(f"{WINDOW_UP} && !document.querySelector('[aria-selected=true]')"))
    chromium.evaluate("try { program.vendrola_click(2, 65536); } catch (e) {} true")
    check("a run-time error is shown in the page in Bulgarian, and the window goes",
          "няма такъв елемент на прозореца (Command1(65536), код 3)" in
          chromium.evaluate("document.body.innerText") and not chromium.evaluate(WINDOW_UP))


# The window is up: its four lists' items and the chart's months.
WINDOW_UP = "document.querySelectorAll('#window [role=option]').length >= 60"
SECOND_BUILD = '<meta name="vendrola-build" content="second">'


def emulate(width, height, ratio):
    """A touch screen only, as DevTools' device mode gives it."""
    def before(chromium):
        chromium.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=ratio, mobile=True)
        chromium.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return before


def tap(chromium, element, pen=False):
    """A finger's (or a pen's) tap in the middle of a control of the window, scrolled into
    view first, as a person would."""
    box = chromium.evaluate(f"(() => {{ const e = document.getElementById('{element}'); "
                            "e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect(); "
                            "return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    point = {"x": box[0], "y": box[1]}
    if pen:
        for kind in ("mousePressed", "mouseReleased"):
            chromium.call("Input.dispatchMouseEvent", type=kind, button="left", clickCount=1,
                          pointerType="pen", **point)
    else:
        chromium.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        chromium.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


# The window as a finger meets it: the smallest side of the colour and action buttons
# and of every other target (the month labels, the chart's months, the lists' items),
# the smallest text and the text box's, how far the page reaches sideways, and the
# chart's canvas: its box, and its backing store against the device pixels it covers.
FINGER = """(() => {
    const all = (s) => [...document.querySelectorAll(s)], box = (e) => e.getBoundingClientRect();
    const sides = (s) => all(s).map((e) => Math.min(box(e).width, box(e).height));
    const size = (s) => [box(document.querySelector(s)).width, box(document.querySelector(s)).height];
    const zoom = Number(getComputedStyle(document.getElementById('window')).zoom) || 1;
    const font = (e) => parseFloat(getComputedStyle(e).fontSize) * zoom;
    const c = document.querySelector('#Picture1-0 canvas'), r = box(c), top = (r.top + scrollY) * devicePixelRatio;
    return { main: sides('#window > button:not(.label)'), other: sides('#window .label, #window [role=option]'),
             colour: size('#Command1-0'), show: size('#Command3-0'), month: size('#Label1-2'),
             item: size('#List1-0 [role=option]'), width: innerWidth,
             text: Math.min(...all('#window *').filter((e) => e.childElementCount === 0 && e.textContent.trim())
                             .map(font)), textBox: font(document.getElementById('Text1-0')),
             reach: document.documentElement.scrollWidth, chart: [r.width, r.height],
             sharp: Math.abs(c.width - r.width * devicePixelRatio) < 0.01
                    && Math.abs(c.height - r.height * devicePixelRatio) < 0.01 && Math.abs(top - Math.round(top)) < 0.01 };
})()"""

DEVICES = [("small phone", 320, 568, 2), ("phone", 360, 740, 3), ("tablet", 768, 1024, 2)]


def devices(url):
    """Phones and a tablet, touch only, upright and on their side: the window is laid out
    for a finger, taps work it whichever way up, what was drawn, used and selected stays
    when the device turns, and its keyboard types."""
    label = "(id) => document.getElementById(id).getAttribute('aria-label')"
    def selected(month):
        return (f"[0, 1, 2, 3].every((i) => document.querySelectorAll(`#List1-${{i}} [role=option]`)[{month}]"
                ".getAttribute('aria-selected') === 'true')")
    described = "document.getElementById('picture-description').textContent"
    for name, width, height, ratio in DEVICES:
        chromium = DevTools(url, emulate(width, height, ratio))
        until(lambda: chromium.evaluate(WINDOW_UP))
        for turned in (False, True):
            what = f"{name}{' on its side' if turned else ''} ({height if turned else width}" \
                   f"x{width if turned else height})"
            if not turned:
                tap(chromium, "Command1-3")
                check(f"{what}: a tap colours series 01",
                      soon(lambda: chromium.evaluate(f"({label})('Label2-0')").endswith("тъмнозелен")))
                tap(chromium, "Command1-5", pen=True)
                check(f"{what}: a pen's tap colours series 02",
                      soon(lambda: chromium.evaluate(f"({label})('Label2-1')").endswith("морскозелен")))
                tap(chromium, "Command3-0")
                tap(chromium, "Label1-13")
                tap(chromium, "Picture1-0")
                check(f"{what}: a tap on «Изведи» draws the chart, one on Dec selects December in "
                      "every list, and one on the chart itself chooses nothing",
                      soon(lambda: chromium.evaluate(BARS) == "" and chromium.evaluate(selected(11))))
                typing(chromium, what)
            else:
                chromium.call("Emulation.setDeviceMetricsOverride", width=height, height=width,
                              deviceScaleFactor=ratio, mobile=True)
                check(f"{what}: turned, the chart is drawn again for the screen, its colours used "
                      "and December selected", soon(lambda: chromium.evaluate(BARS) == "") and chromium.evaluate(
                          "['Command1-3', 'Command1-5'].every((id) => document.getElementById(id).disabled) && "
                          + selected(11)))
                for control in ("Label1-2", "Command1-0", "Command3-0"):
                    tap(chromium, control)
                check(f"{what}: taps choose January, colour series 03 and draw the chart again",
                      soon(lambda: chromium.evaluate(BARS) == "" and chromium.evaluate(selected(0))
                           and chromium.evaluate(f"({label})('Label2-2')").endswith("червен")))
            finger = chromium.evaluate(FINGER)
            small = (sum(side < 44 for side in finger["main"]), sum(side < 24 for side in finger["other"]))
            sizes = ", ".join(f"{key} {'x'.join(f'{side:.0f}' for side in finger[key])}"
                              for key in ("colour", "show", "month", "item", "chart"))
            check(f"{what}: every target big enough for a finger ({sizes}; too small: {small[0]} of "
                  f"{len(finger['main'])} main, {small[1]} of {len(finger['other'])} others)", small == (0, 0))
            check(f"{what}: texts of {finger['text']:.0f} CSS pixels and more, the text box's "
                  f"{finger['textBox']:.0f}, nothing wider than the screen",
                  finger["text"] >= 14 and finger["textBox"] >= 16 and finger["reach"] <= finger["width"])
            chart = finger["chart"]
            check(f"{what}: the chart {chart[0]:.0f} pixels wide in its proportions, unscaled on the screen",
                  abs(chart[0] / chart[1] * 133 / 424 - 1) < 0.01 and finger["sharp"]
                  and (turned or "phone" not in name or chart[0] >= 0.9 * finger["width"]))
            # Kept for a person to look at.
            shot = chromium.call("Page.captureScreenshot", captureBeyondViewport=True)["data"]
            with open(f"{SCRATCH}/{name.replace(' ', '-')}{'-side' if turned else ''}.png", "wb") as png:
                png.write(base64.b64decode(shot))
        tap(chromium, "Command3-1")
        check(f"{name}: a tap on «Изчисти» wipes the chart and frees every colour",
              soon(lambda: chromium.evaluate(described) == "празна" and not chromium.evaluate(
                  "document.querySelector('#window > button:disabled')")))
        chromium.close()


def build(folder):
    """A copy of the page as another build, with one file changed."""
    shutil.rmtree(folder, ignore_errors=True)
    # Without the precompressed siblings, which would be the first build's.
    shutil.copytree(os.environ["VENDROLA_WEB_PAGE"], folder,
                    ignore=shutil.ignore_patterns("*.br", "*.gz"))
    with open(f"{folder}/index.html") as page:
        html = page.read()
    with open(f"{folder}/index.html", "w") as page:
        page.write(html.replace("<head>", "<head>\n  " + SECOND_BUILD, 1))
    files = [os.path.relpath(os.path.join(d, f), folder) for d, _, names in os.walk(folder)
             for f in names if not d.startswith(f"{folder}/licences") and f != "sw.js"]
    subprocess.run(["cmake", f"-DVENDROLA_PAGE={folder}", f"-DVENDROLA_PAGE_FILES={';'.join(files)}",
                    "-P", os.path.join(os.environ["VENDROLA_SOURCE"], "web", "cache-name.cmake")],
                   check=True)
    return folder


MARKED = "!!document.querySelector('meta[name=vendrola-build]')"


def typing(chromium, name):
    """A tap on the text box gives the screen's keyboard a field to type into; what it
    types arrives, and so do a real keyboard's key (a tablet's) and a paste, once."""
    before = chromium.text_box()
    tap(chromium, "Text1-0")
    check(f"{name}: a tap on the text box gives the focus to the text box",
          soon(lambda: chromium.evaluate("document.activeElement.id === 'Text1-0'")))
    chromium.insert("Здравей")
    chromium.type("!")
    chromium.paste("Пейст")
    soon(lambda: "Здравей!Пейст" in chromium.text_box())
    after = chromium.text_box()
    check(f"{name}: the screen's keyboard, a real one and a paste type into the text box",
          "Здравей!Пейст" in after and after.replace("Здравей!Пейст", "", 1) == before)
    tap(chromium, "Command3-0")
    check(f"{name}: a tap on a button leaves no field for a keyboard",
          soon(lambda: chromium.evaluate("document.activeElement.tagName") != "TEXTAREA"))


def second_build(chromium, url):
    """A second build reaches a browser that kept the first: while it is half uploaded
    the kept copy goes on opening and stays kept; once it is whole, it comes."""
    second = build(f"{SCRATCH}/second-build")
    wasm = f"{second}/vendrola.wasm"
    with open(wasm, "rb") as program:
        whole = program.read()
    with open(wasm, "wb") as program:
        program.write(whole[:len(whole) // 2])
    kept = chromium.evaluate("caches.keys()")
    server, _ = serve(second, int(url.rsplit(":", 1)[1].strip("/")))
    try:
        half = [chromium.open(url) and not chromium.evaluate(MARKED) for _ in range(3)]
        check("while a new build is half uploaded, the kept copy opens at every visit", all(half))
        # The last visit's look for a new build over, its install failed.
        until(lambda: chromium.evaluate("!!window.updated"), 30)
        chromium.evaluate("updated.then((r) => r.installing && new Promise((over) => "
                          "{ r.installing.onstatechange = over; })).catch(() => {}).then(() => true)")
        until(lambda: chromium.evaluate("navigator.serviceWorker.getRegistration().then("
                                        "(r) => !r.installing)"), 30)
        check("and stays kept, nothing of the half build beside it",
              chromium.evaluate("caches.keys()") == kept)
        with open(wasm, "wb") as program:
            program.write(whole)
        # The kept build's tab looks for a new one, as each visit does, and finds it whole:
        # the new build takes over, and the tab, open still, keeps getting its own files.
        check("a tab open when a new build takes over keeps getting its own build's files",
              chromium.evaluate("""navigator.serviceWorker.getRegistration().then((r) => new Promise(
                  (taken) => { navigator.serviceWorker.oncontrollerchange = taken; r.update(); }))
                  .then(() => fetch('./')).then((r) => r.text())
                  .then((page) => !page.includes('vendrola-build'))"""))
        chromium.open(url)
        check("a new build reaches a browser that kept the old one", chromium.evaluate(MARKED))
        check("only the new build's files are kept, once no tab uses the old ones",
              soon(lambda: len(chromium.evaluate("caches.keys()")) == 1))
        # Met by a browser that kept nothing, the program of another build
        # (here the same code with a section of its own more) does not run
        # with this build's page.
        with open(wasm, "wb") as program:
            program.write(whole + b"\x00\x0f\x0evendrola-other")
        fresh = DevTools(url, wait=False)
        until(lambda: fresh.evaluate(WINDOW_UP)
              or "презаредете" in (fresh.evaluate("document.body.innerText") or ""), 30)
        check("a page and a program of another build do not run together",
              "не успяха да се заредят" in fresh.evaluate("document.body.innerText"))
        fresh.close()
    finally:
        server.shutdown()
        server.server_close()


def little_storage(url):
    """A browser that grants too little storage to keep the page runs it online, says
    nothing of it, and keeps nothing of the install that failed."""
    def before(chromium):
        chromium.call("Storage.overrideQuotaForOrigin", origin=url.rstrip("/"), quotaSize=16 << 10)
        chromium.call("ServiceWorker.enable")
    chromium = DevTools(url, before)
    # The worker starts once the window shows; its install is tried, and fails: its
    # version becomes redundant without having been activated.
    statuses = lambda: {version["status"] for event in chromium.events
                        if event.get("method") == "ServiceWorker.workerVersionUpdated"
                        for version in event["params"]["versions"]}
    soon(lambda: chromium.evaluate("true") and "redundant" in statuses(), 30)
    check(f"with too little storage the worker's install is tried and fails {statuses()}",
          "redundant" in statuses() and "activated" not in statuses())
    running = chromium.evaluate(WINDOW_UP) and chromium.evaluate("caches.keys()") == [] \
        and not chromium.evaluate("navigator.serviceWorker.controller")
    errors = [e for e in chromium.events if e.get("method") == "Runtime.exceptionThrown"
              or (e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")]
    check("with too little storage the page runs, quietly, and nothing is kept", running and not errors)
    chromium.close()


def two_copies():
    """Two builds in two folders of one site keep their own files: both open offline."""
    site = f"{SCRATCH}/site"
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(os.environ["VENDROLA_WEB_PAGE"], f"{site}/a")
    build(f"{site}/b")
    server, url = serve(site)
    chromium = DevTools(f"{url}a/")
    chromium.evaluate("navigator.serviceWorker.ready.then(() => true)")
    chromium.open(f"{url}b/")
    chromium.evaluate("navigator.serviceWorker.ready.then(() => true)")
    server.shutdown()
    server.server_close()
    opened = [chromium.open(f"{url}{folder}") and chromium.evaluate(MARKED) == marked
              for folder, marked in (("a/", False), ("b/", True))]
    check("two builds in two folders of one site both open offline, each its own", all(opened))
    chromium.close()
    # A cache of a build from before the folder was in its name, a's: b's worker leaves
    # it, a's own takes it away.
    server, url = serve(site)
    chromium = DevTools(f"{url}a/licences/Vendrola-MIT.txt", wait=False)
    older = "'vendrola-1.0.0-0123456789abcdef'"
    chromium.evaluate(f"caches.open({older}).then((cache) => cache.put('{url}a/', "
                      "new Response('older'))).then(() => true)")
    kept = []
    for folder in ("b/", "a/"):
        chromium.open(f"{url}{folder}")
        until(lambda: chromium.evaluate("!!navigator.serviceWorker.controller"), 30)
        kept.append(chromium.evaluate(f"caches.has({older})"))
    check(f"an older build's cache is removed by its own folder's worker only {kept}",
          kept == [True, False])
    chromium.close()
    server.shutdown()
    server.server_close()


def opened_from_file():
    chromium = DevTools(f"file://{os.environ['VENDROLA_WEB_PAGE']}/index.html", wait=False)
    until(lambda: "уеб адрес" in (chromium.evaluate("document.body.innerText") or ""), 30)
    text = chromium.evaluate("document.body.innerText")
    check("opened as a file, it says to serve it, with the command",
          "python3 -m http.server" in text)
    chromium.close()


class AtSpi:
    """A browser's accessibility tree as a screen reader on Linux reads it, over AT-SPI,
    with the browser in a window of its own on a private X server, worked by real keys.
    Run inside a D-Bus session of its own (dbus-run-session)."""

    ROLES = {"push button": "button", "list box": "listbox", "list item": "option",
             "entry": "textbox"}

    def __init__(self, engine, url):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Gio, GLib
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], stdout=subprocess.PIPE)
        os.environ["DISPLAY"] = ":" + self.xvfb.stdout.readline().decode().strip()
        # Accessibility switched on, as a screen reader that starts does.
        Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
            GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
            None, Gio.DBusCallFlags.NONE, 10000, None)
        import pyatspi  # python3-pyatspi
        self.pyatspi = pyatspi
        self.browser = subprocess.Popen(
            ["/usr/bin/python3", os.path.abspath(__file__), "browser", engine, "1", url],
            env=dict(os.environ, GNOME_ACCESSIBILITY="1"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        until(lambda: len([r for r, *_ in self.tree() if r == "option"]) >= 60, 90)
        # No window manager gives it the keyboard: it takes it itself.
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "vendrola"],
                                capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window])

    def document(self):
        def find(node, depth=0):
            if node is None or depth > 12:
                return None
            if node.getRoleName() == "document web":
                return node
            for child in node:
                found = find(child, depth + 1)
                if found:
                    return found
            return None
        for application in self.pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == self.browser.pid:
                return find(application)
        return None

    def tree(self):
        nodes = []

        def walk(node):
            role, name = node.getRoleName(), node.name
            if role == "section" and not name and node.childCount == 0:
                role, name = "StaticText", node.queryText().getText(0, -1)
            state = node.getState()
            nodes.append((self.ROLES.get(role, role), name, node.description,
                          state.contains(self.pyatspi.STATE_FOCUSED),
                          state.contains(self.pyatspi.STATE_SELECTED)))
            for child in node:
                if child is not None:
                    walk(child)
        try:
            document = self.document()
            if document:
                walk(document)
        except Exception:  # the tree changed while it was read, or a page is loading
            return []
        return nodes

    def focused(self):
        nodes = [(role, name) for role, name, _, focused, _ in self.tree() if focused]
        return nodes[-1] if nodes else None

    def press(self, name):
        subprocess.run(["xdotool", "key", name])

    def hold(self, name):
        """A key held down for a second, as long as the keyboard takes to repeat it."""
        subprocess.run(["xdotool", "keydown", name, "sleep", "1", "keyup", name])

    def find_role(self, role, node=None):
        node = node or self.document()
        if self.ROLES.get(node.getRoleName()) == role:
            return node
        for child in node:
            found = child is not None and self.find_role(role, child)
            if found:
                return found
        return None

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "100", text])

    def insert(self, text):
        """Text as an on-screen keyboard on Linux gives it: keys of letters the keyboard's
        layout does not have."""
        self.type(text)

    def paste(self, text):
        """Text put on the X clipboard (xclip stays to hand it over), then Ctrl+V."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)
        self.press("ctrl+v")

    def text_box(self):
        box = self.find_role("textbox")
        return box.queryText().getText(0, -1)

    def activate(self, role, name):
        def find(node):
            if self.ROLES.get(node.getRoleName()) == role and node.name == name:
                return node
            for child in node:
                found = child is not None and find(child)
                if found:
                    return found
            return None
        # Firefox, on a busy machine, may let an activate pass unheard, as a
        # person would press again: up to three times, until it is selected.
        for _ in range(3):
            find(self.document()).queryAction().doAction(0)
            try:
                until(lambda: any(selected for r, n, _, _, selected in self.tree()
                                  if r == role and n == name), 2)
                return
            except TimeoutError:
                pass

    def close(self):
        for process in (self.browser, self.xvfb):
            process.kill()
            process.wait()


def heard_over_atspi(engine):
    server, url = serve()
    reader = AtSpi(engine, url)
    try:
        heard(reader, engine)
        # Long since kept: the window showed well before the keys above.
        server.shutdown()
        server.server_close()
        reader.press("F5")
        # A new window: its first colour is free again, which heard() used.
        try:
            until(lambda: ("button", "Цвят червен – свободен") in [node[:2] for node in reader.tree()]
                  and len([r for r, *_ in reader.tree() if r == "option"]) >= 60, 90)
            offline = True
        except TimeoutError:
            offline = False
        check(f"{engine}: without the server the page opens from what it kept", offline)
    finally:
        reader.close()
        server.shutdown()
        for folder in glob.glob(f"{SCRATCH}/profile-*"):
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "browser":
        sys.exit(browser(*sys.argv[2:5]))
    if mode == "e2e":
        sys.exit(e2e(sys.argv[2], sys.argv[3]))
    if mode == "audits":
        sys.exit(audits())
    sys.exit(page() if sys.argv[2:] == ["chromium"] else heard_over_atspi(sys.argv[2]))
