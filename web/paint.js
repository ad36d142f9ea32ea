// A frame's draw list painted with Canvas 2D as the simulator's pictures
// paint it (sim/render): the backdrop, the feed and the subtitle, then the
// rectangles, texts and sprites in the order the plug-in drew them.
// Positions are fractions of the screen; a text's em is its scale times
// 1/22 of the screen's height.
const TextEmPerScale = 1 / 22;
const OutlinePerEm = 0.07;

// The faces of web/fonts.css by game font id; other ids use font 0's.
const faces = {
  0: { family: "Vexlor 0", weight: 400, bold: 700 },
  1: { family: "Vexlor 1", weight: 400, bold: 700, italic: true },
  2: { family: "Vexlor 2", weight: 400, bold: 700, capitals: true },
  4: { family: "Vexlor 4", weight: 400, bold: 700 },
  7: { family: "Vexlor 7", weight: 700, bold: 900 },
  14: { family: "Vexlor 14", weight: 400, bold: 700 },
};
export function faceOf(font) { return faces[font] || faces[0]; }
export function cssFont(face, bold, em) {
  return `${face.italic ? "italic " : ""}${bold ? face.bold : face.weight} ${em}px "${face.family}"`;
}
export const fontIds = Object.keys(faces).map(Number);

// --- The backdrop (sim/render/backdrop.cpp) -------------------------------------------------
const HorizonY = 0.6;
const colour = (r, g, b) => `rgb(${r},${g},${b})`;

function gradient(ctx, top, bottom, from, to) {
  const g = ctx.createLinearGradient(0, top, 0, bottom);
  g.addColorStop(0, from);
  g.addColorStop(1, to);
  return g;
}

export function paintBackdrop(ctx, width, height) {
  const horizon = HorizonY * height;
  ctx.fillStyle = gradient(ctx, 0, horizon, colour(58, 98, 150), colour(196, 208, 220));
  ctx.fillRect(0, 0, width, horizon);
  // The skyline: the same small sequence of building heights every time.
  let state = 0x9e3779b9;
  const next = () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return (state >>> 8) / (1 << 24);
  };
  ctx.beginPath();
  ctx.moveTo(0, horizon);
  for (let x = 0; x < width;) {
    const w = (0.012 + 0.03 * next()) * width;
    const h = (0.015 + 0.08 * next() * next()) * height;
    ctx.lineTo(x, horizon - h);
    ctx.lineTo(x + w, horizon - h);
    x += w;
  }
  ctx.lineTo(width, horizon);
  ctx.closePath();
  ctx.fillStyle = colour(122, 132, 148);
  ctx.fill();
  ctx.fillStyle = gradient(ctx, horizon, height, colour(118, 122, 104), colour(54, 58, 50));
  ctx.fillRect(0, horizon, width, height - horizon);
  // The road to the horizon, and its centre dashes, longer and wider toward the viewer.
  const vanishX = 0.56 * width;
  ctx.beginPath();
  ctx.moveTo(vanishX - 0.004 * width, horizon);
  ctx.lineTo(vanishX + 0.004 * width, horizon);
  ctx.lineTo(1.02 * width, height);
  ctx.lineTo(0.18 * width, height);
  ctx.closePath();
  ctx.fillStyle = gradient(ctx, horizon, height, colour(104, 106, 110), colour(62, 63, 67));
  ctx.fill();
  ctx.fillStyle = colour(214, 196, 120);
  const bottomX = 0.6 * width;
  ctx.beginPath();
  for (let t = 0.08; t < 1.0; t *= 1.45) {
    const near = Math.min(1.0, t * 1.2);
    const at = (f, half) => [vanishX + (bottomX - vanishX) * f + half, horizon + (height - horizon) * f];
    const half0 = 0.002 * width * t, half1 = 0.002 * width * near;
    ctx.moveTo(...at(t, -half0));
    ctx.lineTo(...at(t, half0));
    ctx.lineTo(...at(near, half1));
    ctx.lineTo(...at(near, -half1));
    ctx.closePath();
  }
  ctx.fill();
}

// --- Rectangles and sprites (sim/render/shapes.cpp) ----------------------------------------------
const channel = (v) => Math.min(255, Math.max(0, v));
const rgba = (r, g, b, a) => `rgba(${channel(r)},${channel(g)},${channel(b)},${channel(a) / 255})`;

function paintRect(ctx, item, width, height) {
  const [, x, y, w, h, r, g, b, a] = item;
  const pw = Math.abs(w) * width, ph = Math.abs(h) * height;
  ctx.fillStyle = rgba(r, g, b, a);
  ctx.fillRect(x * width - pw / 2, y * height - ph / 2, pw, ph);
}

const ArrowRight = [[-0.22, -0.36], [0.3, 0.0], [-0.22, 0.36]];
const ArrowUp = [[-0.3, -0.06], [0.0, -0.44], [0.3, -0.06]];
const ArrowDown = [[-0.3, 0.06], [0.0, 0.44], [0.3, 0.06]];

function polygon(ctx, points) {
  ctx.moveTo(points[0][0], points[0][1]);
  for (const [px, py] of points.slice(1)) ctx.lineTo(px, py);
  ctx.closePath();
}

function paintSprite(ctx, item, width, height) {
  const [, texture, x, y, w, h, heading, r, g, b, a] = item;
  const pw = w * width, ph = h * height;
  if (pw === 0 || ph === 0) return;
  ctx.save();
  ctx.translate(x * width, y * height);
  ctx.rotate((heading * Math.PI) / 180);  // positive turns clockwise: y points down
  ctx.scale(pw, ph);
  ctx.fillStyle = ctx.strokeStyle = rgba(r, g, b, a);
  ctx.beginPath();
  if (texture === "arrowright") {
    polygon(ctx, ArrowRight);
    ctx.fill();
  } else if (texture === "shop_arrows_upANDdown") {
    polygon(ctx, ArrowUp);
    polygon(ctx, ArrowDown);
    ctx.fill();
  } else {
    // A texture without a shape of its own: a crossed frame of one pixel's lines.
    ctx.rect(-0.5, -0.5, 1, 1);
    ctx.moveTo(-0.5, -0.5);
    ctx.lineTo(0.5, 0.5);
    ctx.moveTo(0.5, -0.5);
    ctx.lineTo(-0.5, 0.5);
    ctx.restore();
    ctx.lineWidth = 1;
    ctx.stroke();
    return;
  }
  ctx.restore();
}

// --- Texts (sim/render/text.cpp) ---------------------------------------------------------------
const CodeColours = { r: [224, 50, 50], b: [93, 182, 229], g: [114, 204, 114], y: [240, 200, 80],
  o: [234, 142, 80], p: [132, 102, 226], c: [155, 155, 155], m: [100, 100, 100], u: [0, 0, 0],
  w: [240, 240, 240] };

// Length of the code's name when a code opens at `at`, else 0.
function codeLength(text, at) {
  for (let n = at + 1; n < text.length && n <= at + 17; ++n) {
    if (text[n] === "~") return n - at - 1;
    if (!/[A-Za-z0-9_]/.test(text[n])) return 0;
  }
  return 0;
}

// The text split at its colour codes into runs of one look each.
export function splitColourCodes(text, own) {
  const runs = [];
  let colour = own, bold = false, current = "";
  const flush = () => {
    if (current) runs.push({ text: current, colour, bold });
    current = "";
  };
  for (let n = 0; n < text.length; ++n) {
    const length = text[n] === "~" ? codeLength(text, n) : 0;
    if (length === 0) {
      current += text[n];
      continue;
    }
    flush();
    if (length === 1) {
      const code = text[n + 1].toLowerCase();
      if (code === "s") {
        colour = own;
        bold = false;
      } else if (code === "h") {
        bold = !bold;
      } else if (code === "n") {
        runs.push({ lineBreak: true, colour, bold });
      } else if (CodeColours[code]) {
        colour = [...CodeColours[code], own[3]];
      }
    }
    n += length + 1;
  }
  flush();
  return runs;
}

// The text laid out as the game would draw it: lines broken at spaces to
// fit its wrap, in its font at its scale.
function layoutText(ctx, t, width, height) {
  const face = faceOf(t.font);
  const em = Math.max(0, t.scale) * TextEmPerScale * height;
  const layout = { em, lines: [], ascent: 0, lineHeight: 0, face };
  if (em < 0.5) return layout;
  const shown = face.capitals ? t.text.toUpperCase() : t.text;
  ctx.font = cssFont(face, false, em);
  const metrics = ctx.measureText("Hg");
  layout.ascent = metrics.fontBoundingBoxAscent;
  layout.lineHeight = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
  // Words with the spaces after them; a word may change colour inside.
  const words = [{ pieces: [], width: 0, spaces: "", spaceWidth: 0 }];
  for (const run of splitColourCodes(shown, t.colour)) {
    if (run.lineBreak) {
      words[words.length - 1].lineBreakAfter = true;
      words.push({ pieces: [], width: 0, spaces: "", spaceWidth: 0 });
      continue;
    }
    ctx.font = cssFont(face, run.bold, em);
    for (const part of run.text.match(/ +|[^ ]+/g) || []) {
      if (part[0] === " ") {
        const word = words[words.length - 1];
        word.spaces += part;
        word.spaceColour = run.colour;
        word.spaceBold = run.bold;
        word.spaceWidth += ctx.measureText(part).width;
      } else {
        if (words[words.length - 1].spaces) words.push({ pieces: [], width: 0, spaces: "", spaceWidth: 0 });
        const word = words[words.length - 1];
        word.pieces.push({ text: part, colour: run.colour, bold: run.bold, x: word.width });
        word.width += ctx.measureText(part).width;
      }
    }
  }
  const room = Math.max(0, t.centre ? 2 * Math.min(t.x - t.wrapStart, t.wrapEnd - t.x) : t.wrapEnd - t.x) * width;
  const append = (line, word, withSpaces, previous) => {
    if (withSpaces && previous && previous.spaces) {
      line.pieces.push({ text: previous.spaces, colour: previous.spaceColour, bold: previous.spaceBold, x: line.width });
      line.width += previous.spaceWidth;
    }
    const start = line.width;
    for (const piece of word.pieces) line.pieces.push({ ...piece, x: piece.x + start });
    line.width += word.width;
  };
  layout.lines.push({ pieces: [], width: 0 });
  let previous = null;
  for (const word of words) {
    const line = layout.lines[layout.lines.length - 1];
    const spaces = previous ? previous.spaceWidth : 0;
    if (line.pieces.length && line.width + spaces + word.width > room) {
      layout.lines.push({ pieces: [], width: 0 });
      append(layout.lines[layout.lines.length - 1], word, false, previous);
    } else {
      append(line, word, true, previous);
    }
    previous = word;
    if (word.lineBreakAfter) {
      layout.lines.push({ pieces: [], width: 0 });
      previous = null;
    }
  }
  return layout;
}

// Where the texts of the frame painted last stand, as [left, top, right,
// bottom] in pixels with their outline and shadow: tests tell the text's
// pixels, which browser and Cairo draw a little differently, from the rest.
export const paintedTextBoxes = [];

function paintLayout(ctx, layout, t, width, height, top) {
  if (layout.em < 0.5) return;
  const alpha = channel(t.colour[3]);
  const stroked = t.outline || t.edge;
  const strokeWidth = Math.max(1, layout.em * OutlinePerEm * (t.edge ? Math.max(1, t.edgeSize) : 1));
  const strokeColour = t.edge ? t.edgeColour : [0, 0, 0, 255];
  const shadow = Math.max(1, (t.shadowDistance * height) / 1080);
  const anchor = t.x * width;
  ctx.lineJoin = "round";
  layout.lines.forEach((line, n) => {
    const start = t.centre ? anchor - line.width / 2 : anchor;
    const baseline = top + layout.ascent + layout.lineHeight * n;
    const margin = (stroked ? strokeWidth : 0) + (t.dropShadow ? shadow : 0) + 2;
    paintedTextBoxes.push([start - margin, baseline - layout.ascent - margin, start + line.width + margin,
      baseline - layout.ascent + layout.lineHeight + margin]);
    for (const piece of line.pieces) {
      ctx.font = cssFont(layout.face, piece.bold, layout.em);
      const x = start + piece.x;
      if (t.dropShadow) {
        const [r, g, b, a] = t.shadowColour;
        ctx.fillStyle = rgba(r, g, b, Math.floor((a * alpha) / 255));
        ctx.fillText(piece.text, x + shadow, baseline + shadow);
      }
      if (stroked) {
        const [r, g, b, a] = strokeColour;
        ctx.strokeStyle = rgba(r, g, b, Math.floor((a * alpha) / 255));
        ctx.lineWidth = strokeWidth;
        ctx.strokeText(piece.text, x, baseline);
      }
      const [r, g, b] = piece.colour;
      ctx.fillStyle = rgba(r, g, b, alpha);
      ctx.fillText(piece.text, x, baseline);
    }
  });
}

// A draw-list text item as the painter reads it.
function textOf(item) {
  const [, text, x, y, scale, wrapStart, wrapEnd, font, r, g, b, a, centre, outline, dropShadow, shadowDistance,
    sr, sg, sb, sa, edge, edgeSize, er, eg, eb, ea] = item;
  return { text, x, y, scale, wrapStart, wrapEnd, font, colour: [r, g, b, a], centre: !!centre, outline: !!outline,
    dropShadow: !!dropShadow, shadowDistance, shadowColour: [sr, sg, sb, sa], edge: !!edge, edgeSize,
    edgeColour: [er, eg, eb, ea] };
}

// --- The game's message places (sim/render/messages.cpp) -----------------------------------------
function paintSubtitle(ctx, text, width, height) {
  const t = { text, x: 0.5, scale: 0.5, font: 0, colour: [240, 240, 240, 255], centre: true, wrapStart: 0.2,
    wrapEnd: 0.8, outline: true, edge: false, dropShadow: false, shadowDistance: 0 };
  const layout = layoutText(ctx, t, width, height);
  paintLayout(ctx, layout, t, width, height, 0.935 * height - layout.lineHeight * layout.lines.length);
}

function paintFeed(ctx, posts, width, height) {
  const left = 0.0135, boxWidth = 0.14, padX = 0.006, padY = 0.008, gap = 0.005;
  let bottom = 0.78 * height;
  for (const text of posts) {  // newest first, from the bottom up
    const t = { text, x: Math.fround(left + padX), scale: 0.34, font: 0, colour: [240, 240, 240, 255], centre: false,
      wrapStart: 0, wrapEnd: Math.fround(left + boxWidth - padX), outline: false, edge: false, dropShadow: false,
      shadowDistance: 0 };
    const layout = layoutText(ctx, t, width, height);
    const boxHeight = layout.lineHeight * layout.lines.length + 2 * padY * height;
    const top = bottom - boxHeight;
    ctx.fillStyle = rgba(22, 22, 22, 205);
    ctx.fillRect(left * width, top, boxWidth * width, boxHeight);
    paintLayout(ctx, layout, t, width, height, top + padY * height);
    bottom = top - gap * height;
  }
}

// --- The frame ---------------------------------------------------------------------------------------
// `backdrop` is the backdrop painted once for this size (an ImageBitmap or canvas).
export function paintFrame(ctx, frame, backdrop) {
  const { width, height } = ctx.canvas;
  paintedTextBoxes.length = 0;
  ctx.drawImage(backdrop, 0, 0);
  paintFeed(ctx, frame.feed || [], width, height);
  if (frame.subtitle) paintSubtitle(ctx, frame.subtitle, width, height);
  for (const item of frame.items || []) {
    if (!item) continue;
    if (item[0] === 0) paintRect(ctx, item, width, height);
    else if (item[0] === 2) paintSprite(ctx, item, width, height);
    else {
      const t = textOf(item);
      paintLayout(ctx, layoutText(ctx, t, width, height), t, width, height, t.y * height);
    }
  }
}

// The game font ids a frame's texts use (the page loads their faces before painting them).
export function fontsOf(frame) {
  const ids = new Set([0]);
  for (const item of frame.items || []) if (item && item[0] === 1) ids.add(faces[item[7]] ? item[7] : 0);
  return ids;
}
