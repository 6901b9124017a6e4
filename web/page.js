// Vendrola's page: loads the program (WebAssembly, checked against its
// digest) and is its window's face. The program asks for an element for
// each control of the window's layout and tells the page what it does to
// each; the page makes them of the browser's own elements (buttons, list
// boxes, a text area, a canvas), reports the window's events to the
// program, fits the window to the screen, says in Bulgarian why the
// program cannot run where it cannot, and keeps the page's files for use
// without a network.
"use strict";

(() => {
  // The integrity digest of the program, written when the page is
  // installed: a program of another build (half uploaded, say) does not run.
  const kProgram = {};
  // The window's size in CSS pixels at its designed scale (15 twips each).
  const kWidth = @VENDROLA_WIDTH@, kHeight = @VENDROLA_HEIGHT@;
  const kStalledMs = 30000;

  const status = document.getElementById("status");
  const statusText = document.getElementById("status-text");
  const frame = document.getElementById("window");
  const coarse = window.matchMedia("(pointer: coarse)");
  const decoder = new TextDecoder();
  const serve = "python3 -m http.server --bind 127.0.0.1 8000";
  const reasons = {
    wasm: "Vendrola не може да работи в този браузър: той не поддържа WebAssembly. " +
          "Отворете страницата в нова версия на Chrome, Edge, Firefox или Safari.",
    files: "Файловете на Vendrola не успяха да се заредят. Проверете връзката с " +
           "интернет и презаредете страницата.",
    stopped: "Vendrola спря неочаквано. Презаредете страницата, за да започнете отначало.",
    file: "Vendrola се отваря от уеб адрес, не като файл: браузърът не изпълнява програмата " +
          "от файл. В папката на страницата изпълнете командата по-долу и отворете " +
          "http://127.0.0.1:8000/",
  };
  let program = null, memory = null, stalled, fault = null, running = false;
  // The window's controls, in the order the program made them.
  const controls = [];

  // --- Status and faults ----------------------------------------------------

  function say(text) {
    statusText.textContent = text;
    clearTimeout(stalled);
    if (!running && fault === null)
      stalled = setTimeout(() => say("Зареждането продължава по-дълго от обичайното. " +
                                     "Ако нищо не се промени, презаредете страницата."), kStalledMs);
  }

  // Shows, where the window would be, why the program does not run. Where
  // the window had shown, the message takes its focus, as a message box
  // does, and so is read.
  function fail(reason) {
    if (fault !== null)
      return;
    fault = reasons[reason] || reason;
    running = false;
    clearTimeout(stalled);
    const shown = frame.classList.contains("shown");
    frame.replaceChildren(status);
    frame.classList.remove("shown");
    status.classList.add("failed");
    statusText.textContent = fault;
    if (reason === "file") {
      const command = document.createElement("code");
      command.textContent = serve;
      status.append(command);
    }
    if (shown) {
      statusText.tabIndex = -1;
      statusText.focus();
    }
  }

  // The program ended (a run-time error, shown already) or trapped.
  class ProgramExit extends Error {
    constructor(code) {
      super(`exit ${code}`);
      this.name = "ExitStatus";
    }
  }

  // Runs a call into the program; where the program stops, the page says so.
  function call(run) {
    if (!running)
      return undefined;
    try {
      return run();
    } catch (error) {
      fail("stopped");
      if (!(error instanceof ProgramExit || error instanceof WebAssembly.RuntimeError))
        throw error;
      return undefined;
    }
  }

  // Reports one of the window's events with the program's function for it.
  function report(event, ...values) {
    call(() => program[event](...values));
  }

  // --- Colours and places -----------------------------------------------------

  // A colour of the form 0x00BBGGRR as CSS writes it.
  function css(colour) {
    return "#" + [colour & 255, (colour >> 8) & 255, (colour >> 16) & 255]
      .map((channel) => channel.toString(16).padStart(2, "0")).join("");
  }

  // Black or white, whichever has the higher contrast (WCAG's) on the colour.
  function ink(colour) {
    const linear = (channel) => {
      const value = channel / 255;
      return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
    };
    const luminance = 0.2126 * linear(colour & 255) + 0.7152 * linear((colour >> 8) & 255) +
                      0.0722 * linear((colour >> 16) & 255);
    return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? "#000000" : "#ffffff";
  }

  // The control's place in the layout, for the style sheet to put it at.
  function place(element, left, top, width, height) {
    Object.entries({ left, top, width, height })
      .forEach(([edge, value]) => element.style.setProperty(`--${edge}`, value));
  }

  function text(address, length) {
    return decoder.decode(new Uint8Array(memory.buffer, address, length));
  }

  // --- The controls -----------------------------------------------------------

  // A label's leading spaces (" May") indent its first line, as on the
  // desktop, rather than being a place to wrap the line before its first
  // word; a space is a quarter of the window's em in its Times New Roman
  // and in Liberation Serif.
  function labelCaption(element, caption) {
    const spaces = caption.length - caption.replace(/^ +/, "").length;
    element.textContent = caption.slice(spaces);
    if (spaces)
      element.style.textIndent = `${spaces / 4}em`;
  }

  // A control of the window: kind is its array's name ("Command1"), array
  // the number the program reports its clicks by.
  function make(array, kindAddress, kindLength, index, textAddress, textLength,
                nameAddress, nameLength, left, top, width, height, centred) {
    const kind = text(kindAddress, kindLength);
    const caption = text(textAddress, textLength);
    const name = text(nameAddress, nameLength);
    const control = { kind, array, index, width, height };
    let element;
    switch (kind) {
    case "Label1":
    case "Label2":
      // The title heads the page.
      element = document.createElement(kind === "Label1" && index === 0 ? "h1" : "div");
      labelCaption(element, caption);
      labelEvents(element, control);
      break;
    case "Command1":
    case "Command3":
      element = document.createElement("button");
      element.type = "button";
      element.textContent = caption;
      element.addEventListener("click", () => {
        if (!element.disabled)
          report("vendrola_click", array, index);
      });
      break;
    case "List1":
      element = listBox(control);
      break;
    case "Picture1":
      element = picture(control);
      break;
    case "Text1":
      element = document.createElement("textarea");
      element.value = caption;
      // The caret at the start, as the desktop's, so the text is not
      // scrolled to its end when the box takes the focus.
      element.setSelectionRange(0, 0);
      element.spellcheck = false;
      break;
    }
    element.id = `${kind}-${index}`;
    if (name)
      (control.named || element).setAttribute("aria-label", name);
    if (centred)
      element.classList.add("centred");
    // A caption in Latin letters alone (the month labels) is English.
    if (/[A-Za-z]/.test(caption) && !/[\u0400-\u04ff]/.test(caption))
      element.lang = "en";
    place(element, left, top, width, height);
    control.element = element;
    controls.push(control);
    return controls.length - 1;
  }

  // A label takes no focus from the control that has it, as on the desktop;
  // its click goes to the program.
  function labelEvents(element, control) {
    element.addEventListener("mousedown", (event) => event.preventDefault());
    element.addEventListener("click", () => report("vendrola_click", control.array, control.index));
  }

  function colour(id, value) {
    const { element } = controls[id];
    element.style.backgroundColor = css(value);
    element.style.color = ink(value);
  }

  // The window's elements that the Tab key reaches, in its order.
  function tabOrder() {
    return [...frame.querySelectorAll("button, textarea, [tabindex]")]
      .filter((candidate) => candidate.tabIndex >= 0 && !candidate.disabled);
  }

  // The element after this one in the order the Tab key follows.
  function nextInTabOrder(element) {
    const order = tabOrder();
    return order.find((candidate) =>
      element.compareDocumentPosition(candidate) & Node.DOCUMENT_POSITION_FOLLOWING) || order[0];
  }

  function enable(id, enabled) {
    const { element } = controls[id];
    // A used button gives its focus to the next control, as on the desktop,
    // rather than to nothing.
    if (!enabled && document.activeElement === element) {
      const next = nextInTabOrder(element);
      if (next && next !== element)
        next.focus();
    }
    element.disabled = !enabled;
  }

  // A label the program names for a screen reader (a series header, by its
  // colour) is a picture of that colour, so named; a button, so named.
  function name(id, address, length) {
    const { element } = controls[id];
    if (element.tagName === "DIV")
      element.setAttribute("role", "img");
    element.setAttribute("aria-label", text(address, length));
  }

  // A label a screen reader can press (the month labels) is a button that
  // the Tab key passes by, as the desktop's labels take no focus.
  function pressable(id, on) {
    const control = controls[id];
    const old = control.element;
    if (on === (old.tagName === "BUTTON"))
      return;
    const element = document.createElement(on ? "button" : "div");
    if (on) {
      element.type = "button";
      element.tabIndex = -1;
    }
    element.id = old.id;
    element.className = old.className;
    element.classList.toggle("label", on);
    element.lang = old.lang;
    element.textContent = old.textContent;
    element.style.cssText = old.style.cssText;
    labelEvents(element, control);
    old.replaceWith(element);
    control.element = element;
  }

  // --- List boxes: single selection, the arrow keys, Home, End, Page Up
  // and Down and type-ahead; the selected item, or the first, takes the Tab
  // key's focus. None selected, the first step selects the item in view.

  function options(list) {
    return [...list.children];
  }

  function selectedIndex(list) {
    return options(list).findIndex((option) => option.getAttribute("aria-selected") === "true");
  }

  // Scrolls the list, and only the list, so that the item shows whole.
  function reveal(list, option) {
    const top = option.offsetTop, bottom = top + option.offsetHeight;
    if (top < list.scrollTop)
      list.scrollTop = top;
    else if (bottom > list.scrollTop + list.clientHeight)
      list.scrollTop = bottom - list.clientHeight;
  }

  // The item in view at the top.
  function topInView(list) {
    return options(list).find((option) => option.offsetTop + option.offsetHeight > list.scrollTop);
  }

  function setTabStop(list, stop) {
    for (const option of options(list))
      option.tabIndex = option === stop ? 0 : -1;
  }

  function select(list, index, focus) {
    const all = options(list);
    all.forEach((option, at) => option.setAttribute("aria-selected", String(at === index)));
    const chosen = all[index];
    setTabStop(list, chosen || topInView(list) || all[0]);
    if (!chosen)
      return;
    reveal(list, chosen);
    if (focus)
      chosen.focus({ preventScroll: true });
  }

  function listBox(control) {
    const list = document.createElement("div");
    list.className = "list";
    list.setAttribute("role", "listbox");
    let typed = "", typedAt = 0;
    list.addEventListener("scroll", () => {
      if (selectedIndex(list) < 0 && !list.contains(document.activeElement))
        setTabStop(list, topInView(list));
    });
    list.addEventListener("keydown", (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey)
        return;
      const all = options(list);
      const current = all.indexOf(document.activeElement);
      const selected = selectedIndex(list);
      const from = selected >= 0 ? selected : current;
      const page = Math.max(1, Math.floor(list.clientHeight / (all[0] ? all[0].offsetHeight : 1)) - 1);
      let next;
      switch (event.key) {
      case "ArrowDown":
        next = selected < 0 ? from : from + 1;
        break;
      case "ArrowUp":
        next = selected < 0 ? from : from - 1;
        break;
      case "PageDown":
        next = from + page;
        break;
      case "PageUp":
        next = from - page;
        break;
      case "Home":
        next = 0;
        break;
      case "End":
        next = all.length - 1;
        break;
      case " ":
        next = current;
        break;
      default:
        if (event.key.length !== 1)
          return;
        // Type-ahead: the next item that starts with what was typed lately.
        typed = (event.timeStamp - typedAt < 1000 ? typed : "") + event.key;
        typedAt = event.timeStamp;
        for (let step = typed.length === 1 ? 1 : 0; step <= all.length; ++step) {
          const at = (Math.max(from, 0) + step) % all.length;
          if (all[at].textContent.startsWith(typed)) {
            next = at;
            break;
          }
        }
        if (next === undefined)
          return;
      }
      event.preventDefault();
      if (all.length)
        select(list, Math.min(Math.max(next, 0), all.length - 1), true);
    });
    return list;
  }

  function listClear(id) {
    controls[id].element.replaceChildren();
  }

  function listAdd(id, textAddress, textLength, spokenAddress, spokenLength) {
    const list = controls[id].element;
    const option = document.createElement("div");
    option.setAttribute("role", "option");
    option.setAttribute("aria-selected", "false");
    option.tabIndex = list.children.length === 0 ? 0 : -1;
    option.textContent = text(textAddress, textLength);
    if (spokenLength)
      option.setAttribute("aria-label", text(spokenAddress, spokenLength));
    // Each item hears its own click, which is what a screen reader's
    // activate gives it (Firefox offers one only where an item listens).
    option.addEventListener("click", () => select(list, options(list).indexOf(option), true));
    list.append(option);
  }

  // The program's choice: a list that has the focus gives it to the item.
  function listSelect(id, index) {
    const list = controls[id].element;
    select(list, index, list.contains(document.activeElement));
  }

  function listSelected(id) {
    return selectedIndex(controls[id].element);
  }

  // --- The chart: a canvas that keeps every line drawn since it was last
  // cleared and draws them all again, on whole device pixels, whenever its
  // size in device pixels changes (browser zoom, another screen, a fit to
  // the screen). Its months lie over it as a list box's items, for a
  // screen reader and the month keys.

  function picture(control) {
    const element = document.createElement("div");
    element.className = "picture";
    const canvas = document.createElement("canvas");
    canvas.setAttribute("aria-hidden", "true");
    const parts = document.createElement("div");
    parts.className = "parts";
    parts.setAttribute("role", "listbox");
    parts.setAttribute("aria-roledescription", "диаграма");
    parts.setAttribute("aria-orientation", "horizontal");
    parts.tabIndex = 0;
    const description = document.createElement("p");
    description.id = "picture-description";
    description.hidden = true;
    parts.setAttribute("aria-describedby", description.id);
    element.append(canvas, parts, description);
    Object.assign(control, { canvas, parts, description, keys: [], pressed: false });
    control.named = parts;

    parts.addEventListener("keydown", (event) => {
      const key = control.keys.indexOf(event.key);
      if (key < 0 || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey)
        return;
      event.preventDefault();
      report("vendrola_key", key);
    });
    // A press of the mouse, a finger or a pen on the chart, however long,
    // chooses no month: it gives the chart the focus, on its Tab stop (the
    // month selected). A click that no press began on the chart is a screen
    // reader's activation, which chooses the month as its label would.
    parts.addEventListener("mousedown", (event) => {
      event.preventDefault();
      (parts.querySelector("[tabindex='0']") || parts).focus({ preventScroll: true });
    });
    parts.addEventListener("pointerdown", () => { control.pressed = true; });
    parts.addEventListener("pointercancel", () => { control.pressed = false; });
    document.addEventListener("click", () => { control.pressed = false; });
    // The frame shows the focus.
    element.addEventListener("focusin", () => paint(control));
    element.addEventListener("focusout", (event) => {
      if (!element.contains(event.relatedTarget))
        paint(control);
    });
    const observer = new ResizeObserver((entries) => resize(control, entries[0]));
    try {
      observer.observe(canvas, { box: "device-pixel-content-box" });
    } catch (error) {
      observer.observe(canvas); // WebKit: measured from the pixel ratio below
    }
    pictures.push(control);
    return element;
  }

  // The pixel ratio and the fit set how wide a line of one device pixel is
  // (--px); a change of the ratio (browser zoom, another screen) resizes
  // every chart, where the browser does not say so itself.
  const pictures = [];
  let ratio = 0;
  function scaled() {
    ratio = window.devicePixelRatio;
    frame.style.setProperty("--px", `${1 / (ratio * zoom())}px`);
    pictures.forEach((control) => resize(control));
  }
  function watchRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener("change", () => {
      scaled();
      watchRatio();
    }, { once: true });
  }
  watchRatio();

  function zoom() {
    return Number(frame.style.getPropertyValue("--zoom")) || 1;
  }

  // The canvas as large as the device pixels it covers, as the browser
  // counts them where it can (not WebKit) and its count agrees with its
  // pixel ratio (under DevTools' device emulation it does not); the chart
  // is drawn again for them.
  function resize(control, entry) {
    const shown = control.canvas.getBoundingClientRect();
    let width = Math.round(shown.width * window.devicePixelRatio);
    let height = Math.round(shown.height * window.devicePixelRatio);
    const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1)
      ({ inlineSize: width, blockSize: height } = box);
    if (!(width > 0 && height > 0))
      return;
    if (width !== control.canvas.width || height !== control.canvas.height) {
      control.canvas.width = width;
      control.canvas.height = height;
    }
    paint(control);
  }

  // The program paints the whole canvas: the chart's frame, as it shows
  // the focus or not, and its drawing.
  function paint(control) {
    const { canvas, element } = control;
    if (canvas.width > 0)
      report("vendrola_paint", canvas.width, canvas.height, element.contains(document.activeElement));
  }

  // The chart's keys as the program names them, in the order it numbers them.
  function keys(id, address, length) {
    controls[id].keys = text(address, length).split("\n");
  }

  // Device pixels of the canvas, filled with a colour.
  function fill(id, left, top, width, height, colour) {
    const context = controls[id].canvas.getContext("2d", { alpha: false });
    context.fillStyle = css(colour);
    context.fillRect(left, top, width, height);
  }

  function describe(id, address, length) {
    controls[id].description.textContent = text(address, length);
  }

  // The chart's months, each over its twelfth of the chart, named with its
  // four values; the one reached is selected, is the chart's Tab stop (as a
  // list's selected item is; none selected, the chart is) and takes the
  // focus while the chart has it.
  function parts(id, address, length, current) {
    const { parts: list } = controls[id];
    const names = text(address, length).split("\n");
    while (list.children.length < names.length) {
      const option = document.createElement("div");
      option.setAttribute("role", "option");
      option.tabIndex = -1;
      option.addEventListener("click", () => {
        if (!controls[id].pressed)
          report("vendrola_part", options(list).indexOf(option));
      });
      list.append(option);
    }
    while (list.children.length > names.length)
      list.lastChild.remove();
    options(list).forEach((option, at) => {
      Object.assign(option.style, { left: `${100 * at / names.length}%`, width: `${100 / names.length}%` });
      option.setAttribute("aria-label", names[at]);
      option.setAttribute("aria-selected", String(at === current));
    });
    setTabStop(list, list.children[current]);
    list.tabIndex = current >= 0 ? -1 : 0;
    if (current >= 0 && list.parentElement.contains(document.activeElement))
      list.children[current].focus({ preventScroll: true });
  }

  // --- Fitting the window -------------------------------------------------------

  // With a mouse the window fits the layout viewport whole, keeping its
  // proportions: its designed size where there is room, smaller where there
  // is not. On a touch screen the style sheet lays the controls out for a
  // finger instead, at the window's own scale, and nothing is measured.
  // Pinch-zoom leaves the layout viewport, and so the fit, as it is.
  function fit() {
    const next = coarse.matches ? 1 : Math.min(1, document.documentElement.clientWidth / kWidth,
                                              document.documentElement.clientHeight / kHeight);
    if (next > 0 && next !== zoom())
      frame.style.setProperty("--zoom", String(next));
    else if (window.devicePixelRatio === ratio)
      return;
    // A new fit, or a new ratio where the window's size changed with it.
    scaled();
  }

  // --- The program -------------------------------------------------------------

  // The few functions of the system the program's C library asks for: its
  // clock (for the random numbers' seed), standard error (the line for a
  // bug report) and its exit.
  const system = {
    clock_time_get(id, precision, result) {
      const now = BigInt(Math.round((performance.timeOrigin + performance.now()) * 1e6));
      new DataView(memory.buffer).setBigUint64(result, now, true);
      return 0;
    },
    fd_write(fd, vectors, count, written) {
      const view = new DataView(memory.buffer);
      const bytes = [];
      for (let at = 0; at < count; ++at) {
        const address = view.getUint32(vectors + 8 * at, true);
        bytes.push(...new Uint8Array(memory.buffer, address, view.getUint32(vectors + 8 * at + 4, true)));
      }
      view.setUint32(written, bytes.length, true);
      const line = decoder.decode(new Uint8Array(bytes)).trimEnd();
      if (line)
        (fd === 2 ? console.error : console.log)(line);
      return 0;
    },
    fd_close: () => 0,
    fd_seek: () => 70, // ESPIPE: the standard streams do not seek
    proc_exit(code) {
      throw new ProgramExit(code);
    },
  };

  const face = {
    make, colour, enable, name, pressable, listClear, listAdd, listSelect, listSelected,
    keys, fill, describe, parts,
    fault: (address, length) => fail(text(address, length)),
  };

  // Fetches and compiles the program, checked against its digest. Where
  // the browser computes digests itself (a secure context), it compiles as
  // it arrives while a copy is checked, and runs only once both are done
  // and the digest matches; elsewhere the fetch checks it.
  function compile(file) {
    const digest = kProgram[file] || "";
    const dash = digest.indexOf("-");
    const algorithm = { sha256: "SHA-256", sha384: "SHA-384", sha512: "SHA-512" }[digest.slice(0, dash)];
    const subtle = window.crypto && window.crypto.subtle;
    const checkHere = Boolean(algorithm && subtle);
    return fetch(file, { integrity: checkHere ? "" : digest }).then((response) => {
      if (!response.ok)
        throw new Error(`${file}: ${response.status}`);
      const bytes = response.clone().arrayBuffer();
      // A host that does not say the file is WebAssembly gets it compiled
      // once it is all there.
      const streamed = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(response) : Promise.reject(new Error("not streamed"));
      const module = streamed.catch(() => bytes.then((data) => WebAssembly.compile(data)));
      if (!checkHere)
        return module;
      const checked = bytes.then((data) => subtle.digest(algorithm, data)).then((sum) => {
        if (btoa(String.fromCharCode(...new Uint8Array(sum))) !== digest.slice(dash + 1))
          throw new Error(`${file}: not this build's file`);
      });
      return Promise.all([module, checked]).then(([compiled]) => compiled);
    });
  }

  // The window in the order the program made it, which is the order the
  // Tab key follows and a screen reader reads; the first control the Tab
  // key reaches has the focus. The focus needs the window laid out: it is
  // given as the first frame lays it out, not here.
  function show() {
    frame.replaceChildren(...controls.map((control) => control.element));
    frame.classList.add("shown");
    running = true;
    clearTimeout(stalled);
    requestAnimationFrame(() => {
      const first = tabOrder()[0];
      if (first)
        first.focus({ preventScroll: true });
      requestAnimationFrame(() => {
        performance.mark("vendrola-painted");
        keepOffline();
      });
    });
  }

  // Kept for use without a network once the window shows and the page is
  // idle, so that neither a first visit's first paint nor its first frames
  // wait for the worker's registration. Each visit asks whether the site
  // has a newer build, which the next visit then shows. The worker's
  // address passes a policy of the page's own, which takes only its own
  // worker, where a host asks for Trusted Types; where the host's list of
  // policies leaves it out, nothing is kept and the window runs on.
  function keepOffline() {
    if (!("serviceWorker" in navigator))
      return;
    let policy;
    try {
      policy = window.trustedTypes && window.trustedTypes.createPolicy("vendrola", {
        createScriptURL: (url) => {
          if (url !== "sw.js")
            throw new TypeError(`${url}: not the page's own worker`);
          return url;
        },
      });
    } catch (error) {
      return;
    }
    const register = () => navigator.serviceWorker.register(policy ? policy.createScriptURL("sw.js") : "sw.js")
      .then((registration) => registration.update()).catch(() => {});
    if (window.requestIdleCallback)
      requestIdleCallback(register, { timeout: 1000 });
    else
      setTimeout(register, 0);
  }

  function start() {
    if (typeof WebAssembly !== "object") {
      fail("wasm");
      return;
    }
    say("Изтегляне на програмата…");
    compile("vendrola.wasm")
      .then((module) => WebAssembly.instantiate(module, { vendrola: face, wasi_snapshot_preview1: system }),
            () => { throw new Error("files"); })
      .then((instance) => {
        program = instance.exports;
        memory = program.memory;
        running = true;
        call(() => {
          program._initialize();
          program.vendrola_start();
        });
        // Shown in a task of its own, and laid out in the first frame's:
        // a slow phone does not make the window, put it in the page and lay
        // it out in one long task.
        setTimeout(() => {
          if (fault === null)
            show();
        });
      })
      .catch((error) => fail(error.message === "files" ? "files" : "stopped"));
  }

  // Only the program's own faults stop it: a trap of its WebAssembly, its
  // exit, an exception thrown in the page's script. A browser feature that
  // fails on the way, one the program does not need, does not.
  function ownFault(error) {
    return error instanceof WebAssembly.RuntimeError || error instanceof ProgramExit;
  }
  window.addEventListener("error", (event) => {
    if ((typeof WebAssembly === "object" && ownFault(event.error)) ||
        /\/page\.js$/.test((event.filename || "").split(/[?#]/)[0]))
      fail("stopped");
  });
  window.addEventListener("unhandledrejection", (event) => {
    if (typeof WebAssembly === "object" && ownFault(event.reason))
      fail("stopped");
  });
  // A held Enter or Space presses a button once, as on the desktop: the
  // browser would click again at each of Enter's repeats. A key pressed
  // again before it is let go repeats, whatever the event says (Firefox on
  // X11 calls the first repeat a press).
  const down = new Set();
  frame.addEventListener("keydown", (event) => {
    if ((event.key === "Enter" || event.key === " ") && event.target.tagName === "BUTTON" &&
        (event.repeat || down.has(event.key)))
      event.preventDefault();
    down.add(event.key);
  });
  window.addEventListener("keyup", (event) => down.delete(event.key));
  window.addEventListener("blur", () => down.clear());
  // A long press over the window opens no menu, but in the text box, where
  // it is how a phone pastes.
  frame.addEventListener("contextmenu", (event) => {
    if (!(event.target instanceof HTMLTextAreaElement))
      event.preventDefault();
  });
  // A page opened as a file cannot run the program: it says how to serve it.
  // The program is asked for first, and the window fitted while it comes.
  if (location.protocol === "file:")
    fail("file");
  else
    start();
  window.addEventListener("resize", fit);
  coarse.addEventListener("change", fit);
  fit();
})();
