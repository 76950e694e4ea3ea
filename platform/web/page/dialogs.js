// The host's questions as the page's own dialogs: a big card, a picture, two big buttons. The
// answer goes back to the game (velvarine_host_answer), which takes it at its next frame.
// Each kind of question has its picture here. (The grown-up gate is drawn by the game itself.)
(function () {
  var box = document.getElementById("dialog");
  // The game's own pictures (from its assets, so they show offline and on every device).
  var pictures = {
    keybackNativeAdDialog: "Menu-Button.png",
    extiDialog: "Home_Button.png",
    callRewardedVideo: "Getfree.png",
    RateUS_PopUp: "Rate-Us.png"
  };
  var urls = {};
  function pictureUrl(file) {
    if (!urls[file]) {
      try {
        urls[file] = URL.createObjectURL(new Blob([FS.readFile("/assets/" + file)], {type: "image/png"}));
      } catch (e) {
        return null;  // missing, or not arrived yet: the question shows without it
      }
    }
    return urls[file];
  }
  var open = null;  // the question showing: {token}

  function answer(yes) {
    if (!open) return;
    var asked = open;
    open = null;
    box.hidden = true;
    box.textContent = "";
    Module._velvarine_host_answer(asked.token, yes ? 1 : 0);
  }

  function button(cls, label, yes) {
    var b = document.createElement("button");
    b.className = cls;
    b.textContent = label;
    b.addEventListener("click", function (e) { e.stopPropagation(); answer(yes); });
    return b;
  }

  function show(picture, text, buttons) {
    box.textContent = "";
    var card = document.createElement("div");
    card.className = "card";
    var icon = document.createElement("div");
    icon.className = "icon";
    var src = pictureUrl(picture);
    if (src) {
      var img = document.createElement("img");
      img.src = src;
      img.alt = "";
      icon.appendChild(img);
    }
    var words = document.createElement("div");
    words.className = "text";
    words.textContent = text;
    var row = document.createElement("div");
    row.className = "buttons";
    buttons.forEach(function (b) { row.appendChild(b); });
    card.appendChild(icon);
    card.appendChild(words);
    card.appendChild(row);
    box.appendChild(card);
    box.hidden = false;
  }

  // While a question shows, the back key (Escape, the browser's back) means "no". The question
  // takes the whole key press: its release is kept from the game too, or the game would take it
  // for a back of its own and ask again at once.
  var swallowed = {};
  document.addEventListener("keydown", function (e) {
    if (!open || box.hidden) return;
    if (e.key === "Escape" || e.key === "Backspace") {
      e.stopPropagation();
      e.preventDefault();
      swallowed[e.key] = true;
      answer(false);
    }
  }, true);
  document.addEventListener("keyup", function (e) {
    if (!swallowed[e.key]) return;
    delete swallowed[e.key];
    e.stopPropagation();
    e.preventDefault();
  }, true);

  Module.dialogs = {
    ask: function (token, kind, text, yes, no) {
      if (open) answer(false);
      open = {token: token};
      show(pictures[kind] || "Rate-Us.png", text, [button("no", no, false), button("yes", yes, true)]);
    },
    goodbye: function () {
      open = null;
      var again = document.createElement("button");
      again.className = "yes";
      again.textContent = "Play again";
      again.addEventListener("click", function () {
        box.hidden = true;
        box.textContent = "";
        Module._velvarine_play_again();
      });
      show("Home_Button.png", "Bye bye! See you soon.", [again]);
    },
    // The browser's back while a question shows answers it "no"; true when it did.
    back: function () {
      if (!open) return false;
      answer(false);
      return true;
    },
    // For the page's tests: the question showing, or null.
    showing: function () { return open ? box.querySelector(".text").textContent : null; }
  };
})();
