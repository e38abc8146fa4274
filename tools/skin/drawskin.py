#!/usr/bin/env python3
"""Draws the pictures of one of our skins from its sources, ready for skinpack.py.

A skin's source folder holds skin.ini (the geometry: every rectangle and point the engine reads) and
look.json (the palette and corner radii). This script reads both and writes, into OUT_DIR, the INI
and every BMP picture that [PICTURES] names, drawn where the INI's rectangles say: the form frame
with its caption (active and inactive), the caption buttons in their hover, pressed and inactive
looks, the mask of a shaped frame, and the control pictures. The output depends on the sources only.

    drawskin.py SOURCE_DIR OUT_DIR
"""
import configparser
import json
import os
import shutil
import sys

from PIL import Image, ImageDraw, ImageFilter

SCALE = 4  # shapes are drawn 4x and reduced, so round corners are smooth and straight edges crisp


def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class SkinIni:
    """The INI as the engine reads it: section and key names without regard to case."""

    def __init__(self, path):
        self.parser = configparser.RawConfigParser(strict=False, interpolation=None)
        self.parser.optionxform = str.lower
        with open(path, encoding="utf-8") as f:
            self.parser.read_string(f.read())

    def value(self, section, key, default=""):
        for name in self.parser.sections():
            if name.lower() == section.lower():
                return self.parser[name].get(key, default)
        return default

    def rect(self, section, key):
        text = self.value(section, key)
        if not text:
            return None
        left, top, right, bottom = (int(v) for v in text.split(","))
        return (left, top, right, bottom) if right > left and bottom > top else None

    def point(self, section, key):
        x, y = (int(v) for v in self.value(section, key, "0,0").split(","))
        return x, y

    def entries(self, section):
        count = int(self.value(section, "count", "0") or 0)
        for i in range(count):
            name, _, word = self.value(section, str(i)).partition(":")
            yield name, word


class Canvas:
    """A picture drawn at SCALE times its size; coordinates are given at 1x."""

    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.image = Image.new("RGB", (width * SCALE, height * SCALE), fill)
        self.draw = ImageDraw.Draw(self.image)

    def box(self, rect, fill=None, border=None, radius=0):
        left, top, right, bottom = rect
        shape = [left * SCALE, top * SCALE, right * SCALE - 1, bottom * SCALE - 1]
        if radius:
            self.draw.rounded_rectangle(shape, radius * SCALE, fill=border or fill)
            if border and fill:
                inner = [shape[0] + SCALE, shape[1] + SCALE, shape[2] - SCALE, shape[3] - SCALE]
                self.draw.rounded_rectangle(inner, max(radius - 1, 0) * SCALE, fill=fill)
        else:
            self.draw.rectangle(shape, fill=border or fill)
            if border and fill:
                self.draw.rectangle([shape[0] + SCALE, shape[1] + SCALE, shape[2] - SCALE, shape[3] - SCALE], fill=fill)

    def gradient(self, rect, top_colour, bottom_colour, span=None):
        """A vertical gradient; span (first and last row) places rect inside a taller gradient."""
        left, top, right, bottom = rect
        first, last = span or (top, bottom - 1)
        for y in range(top, bottom):
            colour = mix(top_colour, bottom_colour, (y - first) / max(last - first, 1))
            self.draw.rectangle([left * SCALE, y * SCALE, right * SCALE - 1, (y + 1) * SCALE - 1], fill=colour)

    def gradient_box(self, rect, top_colour, bottom_colour, border, radius):
        """A rounded box with a vertical gradient inside its 1 px border."""
        self.box(rect, fill=border, radius=radius)
        left, top, right, bottom = rect
        inner = Image.new("RGB", ((right - left) * SCALE, (bottom - top) * SCALE))
        layer = Canvas.__new__(Canvas)
        layer.image, layer.draw = inner, ImageDraw.Draw(inner)
        layer.gradient((0, 0, right - left, bottom - top), top_colour, bottom_colour)
        mask = Image.new("L", inner.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle(
            [SCALE, SCALE, inner.size[0] - SCALE - 1, inner.size[1] - SCALE - 1], max(radius - 1, 0) * SCALE, fill=255)
        self.image.paste(inner, (left * SCALE, top * SCALE), mask)

    def line(self, points, colour, width=1):
        """A line of the given 1x width through pixel centres, crisp when axis-aligned."""
        scaled = [((x + 0.5) * SCALE, (y + 0.5) * SCALE) for x, y in points]
        self.draw.line(scaled, fill=colour, width=width * SCALE)

    def pixels(self, rect, colour):
        """Fills whole pixels (crisp glyph strokes)."""
        left, top, right, bottom = rect
        self.draw.rectangle([left * SCALE, top * SCALE, right * SCALE - 1, bottom * SCALE - 1], fill=colour)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


# --- caption button glyphs, 10 x 10 px, centred in the button's rectangle

def glyph_origin(rect):
    left, top, right, bottom = rect
    return left + (right - left - 10) // 2, top + (bottom - top - 10) // 2


def draw_glyph(canvas, command, rect, colour):
    x, y = glyph_origin(rect)
    if command == "cmminimize":
        canvas.pixels((x, y + 5, x + 10, y + 6), colour)
    elif command == "cmmaximize":
        canvas.pixels((x, y, x + 10, y + 1), colour)
        canvas.pixels((x, y + 9, x + 10, y + 10), colour)
        canvas.pixels((x, y, x + 1, y + 10), colour)
        canvas.pixels((x + 9, y, x + 10, y + 10), colour)
    elif command == "restore":
        canvas.pixels((x, y + 2, x + 8, y + 3), colour)
        canvas.pixels((x, y + 9, x + 8, y + 10), colour)
        canvas.pixels((x, y + 2, x + 1, y + 10), colour)
        canvas.pixels((x + 7, y + 2, x + 8, y + 10), colour)
        canvas.pixels((x + 2, y, x + 10, y + 1), colour)
        canvas.pixels((x + 9, y, x + 10, y + 8), colour)
        canvas.pixels((x + 2, y, x + 3, y + 2), colour)
        canvas.pixels((x + 8, y + 7, x + 9, y + 8), colour)
    elif command == "cmclose":
        canvas.line([(x, y), (x + 9, y + 9)], colour)
        canvas.line([(x + 9, y), (x, y + 9)], colour)
    elif command in ("cmrollup", "pinned"):
        # a push pin: standing free, or pushed in (its head lower, its needle short) while the form is pinned
        drop = 2 if command == "pinned" else 0
        canvas.pixels((x + 2, y + drop, x + 7, y + drop + 1), colour)
        canvas.pixels((x + 3, y + drop + 1, x + 4, y + 5), colour)
        canvas.pixels((x + 5, y + drop + 1, x + 6, y + 5), colour)
        canvas.pixels((x + 1, y + 5, x + 8, y + 6), colour)
        canvas.pixels((x + 4, y + 6, x + 5, y + 10 - drop), colour)


def draw_app_icon(canvas, rect, look):
    left, top, right, bottom = rect
    icon = look["icon"]
    canvas.box(rect, fill=rgb(icon["fill"]), radius=4)
    cx, cy = (left + right) / 2, (top + bottom) / 2
    # a record mark: a ring with a dot, in the skin's accent
    canvas.draw.ellipse([(cx - 5) * SCALE, (cy - 5) * SCALE, (cx + 5) * SCALE, (cy + 5) * SCALE], fill=rgb(icon["mark"]))
    canvas.draw.ellipse([(cx - 3.5) * SCALE, (cy - 3.5) * SCALE, (cx + 3.5) * SCALE, (cy + 3.5) * SCALE],
                        fill=rgb(icon["fill"]))
    canvas.draw.ellipse([(cx - 2) * SCALE, (cy - 2) * SCALE, (cx + 2) * SCALE, (cy + 2) * SCALE], fill=rgb(icon["mark"]))


# --- the form frame

def caption_buttons(ini):
    buttons = []
    for name, word in ini.entries("SKINOBJECTS"):
        if word == "stdbutton":
            buttons.append((name, ini.value(name, "command", "cmdefault")))
    return buttons


def in_buttons_picture(ini, name):
    return ini.value(name, "skinrectinapicture", "0") == "1"


def frame_top(ini, name, command):
    """The row where the form lays the button out: the system-menu button centred in the caption
    rectangle, the others at the top of the buttons rectangle (of the caption rectangle without one)."""
    if not in_buttons_picture(ini, name):
        return ini.rect(name, "skinrect")[1]
    caption = ini.rect("FORMINFO", "captionrect")
    height = ini.rect(name, "skinrect")[3] - ini.rect(name, "skinrect")[1]
    if command == "cmsysmenu":
        return caption[1] + (caption[3] - caption[1]) // 2 - height // 2
    return (ini.rect("FORMINFO", "buttonsrect") or caption)[1]


def draw_caption_band(canvas, rect, top, palette, caption_height):
    """The caption's background as it lies behind a button whose top is at row top of the frame."""
    offset = rect[1] - top
    canvas.gradient(rect, rgb(palette["top"]), rgb(palette["bottom"]), span=(offset, offset + caption_height - 1))
    if "accent_line" in palette:
        # the frame's accent line runs through the last two caption rows, behind the buttons too
        first = max(rect[1], rect[1] + caption_height - 2 - top)
        if first < rect[3]:
            canvas.pixels((rect[0], first, rect[2], min(rect[3], rect[1] + caption_height - top)),
                          rgb(palette["accent_line"]))


def draw_frame(ini, look, inactive):
    width, height = look["size"]
    frame = look["frame"]
    caption = look["inactive_caption" if inactive else "caption"]
    fill = rgb(frame["inactive_fill" if inactive else "fill"])
    border = rgb(frame["inactive_border" if inactive else "border"])
    canvas = Canvas(width, height, fill)
    client = ini.rect("FORMINFO", "clientrect")
    canvas.gradient((0, 0, width, client[1]), rgb(caption["top"]), rgb(caption["bottom"]))
    canvas.pixels((0, 0, width, 1), border)
    canvas.pixels((0, height - 1, width, height), border)
    canvas.pixels((0, 0, 1, height), border)
    canvas.pixels((width - 1, 0, width, height), border)
    if "accent_line" in caption:
        canvas.pixels((1, client[1] - 2, width - 1, client[1]), rgb(caption["accent_line"]))
    canvas.pixels(client, rgb(look["client"]))
    # a hairline between the frame and the client keeps the client's edge sharp on light frames
    left, top, right, bottom = client
    edge = rgb(caption["line"])
    canvas.pixels((left - 1, top, left, bottom + 1), edge)
    canvas.pixels((right, top, right + 1, bottom + 1), edge)
    canvas.pixels((left - 1, bottom, right + 1, bottom + 1), edge)
    glyph = rgb(look["caption_button"]["inactive_glyph" if inactive else "glyph"])
    for name, command in caption_buttons(ini):
        if in_buttons_picture(ini, name):
            continue  # laid out by the form and drawn from the buttons picture; the caption runs on behind it
        rect = ini.rect(name, "skinrect")
        if command == "cmsysmenu":
            draw_app_icon(canvas, rect, look)
        else:
            draw_glyph(canvas, command, rect, glyph)
    return canvas.result()


def draw_mask(ini, look):
    """Black inside the window, white outside: the frame's corners rounded by the skin's radius."""
    width, height = look["size"]
    canvas = Canvas(width, height, (255, 255, 255))
    canvas.box((0, 0, width, height), fill=(0, 0, 0), radius=look["radius"])
    mask = canvas.result().convert("L").point(lambda v: 0 if v < 128 else 255)
    return mask.convert("RGB")


def round_frame_corners(picture, mask, look):
    """Blends the frame's rounded corners into the colour outside the window, so scaled copies stay clean."""
    if not look["radius"]:
        return picture
    outside = Image.new("RGB", picture.size, rgb(look["frame"]["border"]))
    return Image.composite(outside, picture, mask.convert("L"))


# --- the caption buttons' state strip (active picture): columns min, max, restore, close; rows normal,
# hover, pressed, inactive

def draw_caption_button_states(ini, look, size):
    caption, inactive_caption = look["caption"], look["inactive_caption"]
    colours = look["caption_button"]
    close = look["close_button"]
    picture = Image.new("RGB", size, rgb(caption["bottom"]))
    caption_height = ini.rect("FORMINFO", "clientrect")[1]

    def piece(rect, draw):
        # Each look is scaled down on its own, so that no neighbour's colour rings into its edges.
        canvas = Canvas(size[0], size[1], rgb(caption["bottom"]))
        draw(canvas)
        left, top_, right, bottom = rect
        drawn = canvas.image.crop((left * SCALE, top_ * SCALE, right * SCALE, bottom * SCALE))
        picture.paste(drawn.resize((right - left, bottom - top_), Image.LANCZOS), (left, top_))

    for name, command in caption_buttons(ini):
        top = frame_top(ini, name, command)
        if command == "cmsysmenu":
            # the icon keeps its look in every state: each state rectangle shows it as the frame does
            keys = ("skinrect",) if in_buttons_picture(ini, name) else ()
            for key in keys + ("activeskinrect", "downrect", "inactiveskinrect"):
                rect = ini.rect(name, key)
                if rect:
                    palette = inactive_caption if key == "inactiveskinrect" else caption

                    def icon(canvas, rect=rect, palette=palette):
                        draw_caption_band(canvas, rect, top, palette, caption_height)
                        draw_app_icon(canvas, rect, look)
                    piece(rect, icon)
            continue
        looks = {
            "activeskinrect": ("hover", colours["glyph"]),
            "downrect": ("pressed", colours["glyph"]),
            "inactiveskinrect": (None, colours["inactive_glyph"]),
            "restorerect": (None, colours["glyph"]),
            "restoreactiverect": ("hover", colours["glyph"]),
            "restoredownrect": ("pressed", colours["glyph"]),
            "restoreinactiverect": (None, colours["inactive_glyph"]),
        }
        restore_glyph = "restore"
        if command == "cmrollup":
            # Its restore looks show the form held (rolled up, or kept on top): the button stays pressed in.
            restore_glyph = "pinned"
            looks.update({
                "restorerect": ("pressed", colours["glyph"]),
                "restoreactiverect": ("pinned_hover", colours["glyph"]),
                "restoredownrect": ("pressed", colours["glyph"]),
                "restoreinactiverect": ("pressed", colours["inactive_glyph"]),
            })
        if in_buttons_picture(ini, name):
            looks["skinrect"] = (None, colours["glyph"])
        for key, (state, glyph) in looks.items():
            rect = ini.rect(name, key)
            if not rect:
                continue
            palette = inactive_caption if key.endswith("inactiveskinrect") or key == "restoreinactiverect" else caption

            def button(canvas, rect=rect, key=key, state=state, glyph=glyph, palette=palette):
                # the same background as behind the button on the frame, whose caption band runs from 0 to
                # client top
                draw_caption_band(canvas, rect, top, palette, caption_height)
                if state == "pinned_hover":
                    canvas.pixels(rect, mix(rgb(colours["pressed"]), rgb(colours["hover"]), 0.5))
                elif state:
                    fill = (close if command == "cmclose" else colours)[state]
                    canvas.pixels(rect, rgb(fill))
                    if command == "cmclose":
                        glyph = close["glyph_hover"]
                draw_glyph(canvas, restore_glyph if key.startswith("restore") else command, rect, rgb(glyph))
            piece(rect, button)
    return picture


# --- control pictures

def control_states(look):
    c = look["control"]
    return {
        "normal": (c["face_top"], c["face_bottom"], c["border"]),
        "hover": (c["hover_top"], c["hover_bottom"], c["hover_border"]),
        "pressed": (c["pressed_top"], c["pressed_bottom"], c["pressed_border"]),
        "focused": (c["face_top"], c["face_bottom"], c["focus_border"]),
        "disabled": (c["disabled_face"], c["disabled_face"], c["disabled_border"]),
    }


def picture_size(ini, section_keys):
    right = bottom = 1
    for section, key in section_keys:
        rect = ini.rect(section, key)
        if rect:
            right, bottom = max(right, rect[2]), max(bottom, rect[3])
    return right, bottom


def draw_push_button(ini, look, name):
    keys = {"skinrect": "normal", "activeskinrect": "hover", "downskinrect": "pressed",
            "focusedskinrect": "focused", "disabledskinrect": "disabled"}
    size = picture_size(ini, [(name, k) for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    states = control_states(look)
    for key, state in keys.items():
        rect = ini.rect(name, key)
        if rect:
            top, bottom, border = states[state]
            canvas.gradient_box(rect, rgb(top), rgb(bottom), rgb(border), look["radius_control"])
            if state == "focused":  # a second ring inside the border, visible without colour vision
                left, t, right, b = rect
                canvas.draw.rounded_rectangle(
                    [(left + 1) * SCALE, (t + 1) * SCALE, (right - 1) * SCALE - 1, (b - 1) * SCALE - 1],
                    (look["radius_control"] - 1) * SCALE, outline=rgb(border), width=SCALE)
    return canvas.result()


def draw_tool_button(ini, look, name):
    """A tool-bar button: flat on the bar's surface at rest and disabled, a framed face hovered and pressed."""
    c = look["control"]
    size = picture_size(ini, [(name, k) for k in ("skinrect", "activeskinrect", "downskinrect", "disabledskinrect")])
    states = control_states(look)

    def face(canvas, key):
        state = {"activeskinrect": "hover", "downskinrect": "pressed"}.get(key)
        if state:
            top, bottom, border = states[state]
            canvas.gradient_box((0, 0, canvas.width, canvas.height), rgb(top), rgb(bottom), rgb(border),
                                look["radius_control"])
    return compose_states(ini, name, size, rgb(c["panel_fill"]), face)


def compose_states(ini, name, size, background, draw_state):
    """The state pictures of a button entry side by side or stacked, each drawn on its own canvas so
    that no state's edge blurs into its neighbour when the picture is scaled down."""
    picture = Image.new("RGB", size, background)
    for key in ("skinrect", "activeskinrect", "downskinrect", "disabledskinrect"):
        rect = ini.rect(name, key)
        if rect:
            canvas = Canvas(rect[2] - rect[0], rect[3] - rect[1], background)
            draw_state(canvas, key)
            picture.paste(canvas.result(), rect[:2])
    return picture


def draw_tool_menu_button(ini, look, name):
    """A tool-bar menu button: the tool button's looks with a drop-down arrow in the track part at
    the right, which a line parts from the main part while the button is lit."""
    c = look["control"]
    keys = ("skinrect", "activeskinrect", "downskinrect", "disabledskinrect")
    size = picture_size(ini, [(name, k) for k in keys])
    states = control_states(look)
    track = ini.rect(name, "trackbuttonrect")

    def face(canvas, key):
        width, height = canvas.width, canvas.height
        state = {"activeskinrect": "hover", "downskinrect": "pressed"}.get(key)
        if state:
            face_top, face_bottom, border = states[state]
            canvas.gradient_box((0, 0, width, height), rgb(face_top), rgb(face_bottom), rgb(border),
                                look["radius_control"])
            canvas.pixels((track[0], 3, track[0] + 1, height - 3), rgb(border))
        colour = c["disabled_mark"] if key == "disabledskinrect" else c["text"]
        middle_x = (track[0] + track[2]) // 2
        middle_y = height // 2
        for row in range(4):  # a downward triangle 7, 5, 3, 1 pixels wide
            canvas.pixels((middle_x - 3 + row, middle_y - 2 + row, middle_x + 4 - row, middle_y - 1 + row), rgb(colour))
    return compose_states(ini, name, size, rgb(c["panel_fill"]), face)


def draw_tool_panel(ini, look, name):
    """The tool bar's surface: the panel colour with a line along its bottom edge."""
    c = look["control"]
    rect = ini.rect(name, "skinrect")
    canvas = Canvas(rect[2], rect[3], rgb(c["panel_fill"]))
    canvas.pixels((rect[0], rect[3] - 1, rect[2], rect[3]), rgb(c["panel_border"]))
    return canvas.result()


def draw_tab(ini, look, name):
    """The page control's "tab" picture: the frame around the pages (skinrect), the tab strip's
    background (tabsbgrect), the tabs at rest, active (taller, reaching into the frame's top edge so
    it opens into its page) and hovered, and the close button's three looks on a key colour."""
    c = look["control"]
    keys = ("skinrect", "tabrect", "activetabrect", "mouseintabrect", "tabsbgrect", "closebuttonrect",
            "closebuttonactiverect", "closebuttondownrect")
    width, height = picture_size(ini, [(name, k) for k in keys])
    canvas = Canvas(width, height, rgb(look["client"]))
    canvas.box(ini.rect(name, "skinrect"), fill=rgb(c["panel_fill"]), border=rgb(c["border"]))
    canvas.box(ini.rect(name, "tabsbgrect"), fill=rgb(look["client"]))
    picture = canvas.result()
    # The pages tile the frame's client part: filled crisp, so no scaling ringing shows as a grid.
    fill = ImageDraw.Draw(picture)
    left, top, right, bottom = ini.rect(name, "skinrect")
    cl, ct, cr, cb = ini.rect(name, "clientrect")
    fill.rectangle([left + cl, top + ct, left + cr - 1, top + cb - 1], fill=rgb(c["panel_fill"]))
    left, top, right, bottom = ini.rect(name, "tabsbgrect")
    fill.rectangle([left, top, right - 1, bottom - 1], fill=rgb(look["client"]))
    radius = look["radius_control"]
    looks = (("tabrect", c["face_top"], c["face_bottom"], c["border"], None),
             ("activetabrect", c["panel_fill"], c["panel_fill"], c["border"], c["accent"]),
             ("mouseintabrect", c["hover_top"], c["hover_bottom"], c["hover_border"], None))
    for key, top, bottom, border, accent in looks:
        left, t, right, b = ini.rect(name, key)
        # Drawn taller and cut: only the upper corners are round, the lower edge stays open.
        tab = Canvas(right - left, b - t + radius + 2, rgb(look["client"]))
        tab.gradient_box((0, 0, right - left, b - t + radius + 2), rgb(top), rgb(bottom), rgb(border), radius)
        if accent:
            tab.pixels((2, 1, right - left - 2, 3), rgb(accent))
        picture.paste(tab.result().crop((0, 0, right - left, b - t)), (left, t))
    key_colour = (255, 0, 255)  # buttontransparentcolor
    close = look["close_button"]
    for key, fill, glyph in (("closebuttonrect", None, c["text"]),
                             ("closebuttonactiverect", close["hover"], close["glyph_hover"]),
                             ("closebuttondownrect", close["pressed"], close["glyph_hover"])):
        left, top, right, bottom = ini.rect(name, key)
        for y in range(top, bottom):
            for x in range(left, right):
                corner = (x in (left, right - 1)) and (y in (top, bottom - 1))
                picture.putpixel((x, y), rgb(fill) if fill and not corner else key_colour)
        size = min(right - left, bottom - top)
        gx, gy = left + (right - left - 8) // 2, top + (bottom - top - 8) // 2
        for i in range(8):  # the cross, crisp at 1:1 (scaling would blur it into the key colour)
            for dx in (0, 1) if size >= 14 else (0,):
                if i + dx < 8:
                    picture.putpixel((gx + i + dx, gy + i), rgb(glyph))
                    picture.putpixel((gx + 7 - i - dx, gy + i), rgb(glyph))
    return picture
def draw_box_mark(canvas, rect, look, radio, disabled, hover, checked, grayed):
    """One check or radio box picture in rect: its box in the state's colours and its mark."""
    c = look["control"]
    left, top, right, bottom = rect
    box = (left + 1, top + 1, right - 1, bottom - 1)
    radius = (right - left - 2) // 2 if radio else 3
    if disabled:
        canvas.box(box, fill=rgb(c["disabled_face"]), border=rgb(c["disabled_border"]), radius=radius)
    elif checked:
        accent = rgb(c["accent"])
        canvas.box(box, fill=mix(accent, (255, 255, 255), 0.12) if hover else accent, radius=radius)
    else:
        canvas.box(box, fill=rgb(c["edit_fill"]), border=rgb(c["hover_border" if hover else "border"]), radius=radius)
    mark = rgb(c["disabled_mark"] if disabled else c["mark"])
    if checked and radio:
        canvas.box((left + 5, top + 5, right - 5, bottom - 5), fill=mark, radius=(right - left - 10) // 2)
    elif checked:
        canvas.line([(left + 4, top + 7), (left + 6, top + 9), (left + 10, top + 5)], mark, width=2)
    if grayed:
        canvas.pixels((left + 4, top + 4, right - 4, bottom - 4), rgb(c["accent"]))


def draw_panel(ini, look, names):
    """The panels' box (the first entry's skinrect) and the caption check boxes of every panel entry
    that shares the picture; the corners round into the client colour, which the check pictures take
    as their transparent colour."""
    c = look["control"]
    keys = ("skinrect", "checkimagerect", "uncheckimagerect")
    canvas = Canvas(*picture_size(ini, [(name, k) for name in names for k in keys]), rgb(look["client"]))
    canvas.box(ini.rect(names[0], "skinrect"), fill=rgb(c["panel_fill"]), border=rgb(c["panel_border"]),
               radius=look["radius_control"])
    for name in names:
        for key, checked in (("checkimagerect", True), ("uncheckimagerect", False)):
            rect = ini.rect(name, key)
            if rect:
                draw_box_mark(canvas, rect, look, radio=False, disabled=False, hover=False, checked=checked,
                              grayed=False)
    return canvas.result()


def draw_check_marks(ini, look, names):
    """The box pictures of the check and radio boxes that share one picture; a radio box is round."""
    keys = ["uncheckimagerect", "checkimagerect", "activeuncheckimagerect", "activecheckimagerect",
            "unenableduncheckimagerect", "unenabledcheckimagerect", "grayedcheckimagerect",
            "activegrayedcheckimagerect"]
    size = picture_size(ini, [(name, k) for name in names for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    for name, key in ((name, key) for name in names for key in keys):
        rect = ini.rect(name, key)
        if rect:
            draw_box_mark(canvas, rect, look, radio="radio" in name, disabled=key.startswith("unenabled"),
                          hover=key.startswith("active"), checked="uncheck" not in key and "grayed" not in key,
                          grayed="grayed" in key)
    return canvas.result()


def draw_edit(ini, look, name):
    c = look["control"]
    size = picture_size(ini, [(name, "skinrect"), (name, "activeskinrect")])
    canvas = Canvas(*size, rgb(look["client"]))
    for key, border in (("skinrect", c["border"]), ("activeskinrect", c["focus_border"])):
        rect = ini.rect(name, key)
        if rect:
            canvas.box(rect, fill=rgb(c["edit_fill"]), border=rgb(border), radius=3)
            if key == "activeskinrect":  # the focused edit's accent underline
                left, top, right, bottom = rect
                canvas.pixels((left + 2, bottom - 2, right - 2, bottom - 1), rgb(border))
    return canvas.result()


def draw_button_edit(ini, look, name):
    """An edit with its button in the frame's fixed right part: the frame at rest and focused, each
    with the button's resting face, and the button's hover and pressed faces beside them."""
    c = look["control"]
    canvas_picture = draw_edit(ini, look, name)
    size = picture_size(ini, [(name, k) for k in ("skinrect", "activeskinrect", "activebuttonrect", "downbuttonrect")])
    canvas = Canvas(*size, rgb(look["client"]))
    canvas.image.paste(canvas_picture.resize((canvas_picture.width * SCALE, canvas_picture.height * SCALE)), (0, 0))
    states = control_states(look)
    button = ini.rect(name, "buttonrect")
    faces = []
    for frame in ("skinrect", "activeskinrect"):
        left, top, _, _ = ini.rect(name, frame)
        faces.append(((button[0] + left, button[1] + top, button[2] + left, button[3] + top), "normal"))
    faces += [(ini.rect(name, "activebuttonrect"), "hover"), (ini.rect(name, "downbuttonrect"), "pressed")]
    for rect, state in faces:
        if not rect:
            continue
        face_top, face_bottom, border = states[state]
        canvas.gradient_box(rect, rgb(face_top), rgb(face_bottom), rgb(border), 2)
        left, top, right, bottom = rect
        cy = (top + bottom) // 2
        for dx in (-4, 0, 4):  # three dots: the button opens a choice
            cx = (left + right) // 2 + dx
            canvas.pixels((cx - 1, cy, cx + 1, cy + 2), rgb(c["text"]))
    return canvas.result()


def draw_plain_box(rect, look, fill, border, size):
    canvas = Canvas(*size, rgb(look["client"]))
    canvas.box(rect, fill=rgb(fill), border=rgb(border), radius=look["radius_control"])
    return canvas.result()


def draw_gauge(ini, look, name):
    """The gauge's trough (skinrect) and its full fill (progressrect) in one picture."""
    c = look["control"]
    size = picture_size(ini, [(name, "skinrect"), (name, "progressrect")])
    canvas = Canvas(*size, rgb(look["client"]))
    canvas.box(ini.rect(name, "skinrect"), fill=rgb(c["edit_fill"]), border=rgb(c["border"]), radius=3)
    canvas.box(ini.rect(name, "progressrect"), fill=rgb(c["accent"]), radius=2)
    return canvas.result()


def draw_scroll_bar(ini, look, name):
    """A scroll bar entry's own picture: the bar at its skin size (trough, arrow buttons and, for the
    bar that meets a vertical one, the corner square), the buttons' hover and pressed looks, the
    thumb's three looks and its grip."""
    c = look["control"]
    keys = ("skinrect", "upbuttonrect", "activeupbuttonrect", "downupbuttonrect", "downbuttonrect",
            "activedownbuttonrect", "downdownbuttonrect", "thumbrect", "activethumbrect", "downthumbrect",
            "glyphrect")
    size = picture_size(ini, [(name, k) for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    bar = ini.rect(name, "skinrect")
    horizontal = bar[2] - bar[0] > bar[3] - bar[1]
    canvas.box(bar, fill=rgb(c["edit_fill"]), border=rgb(c["border"]))
    up = ini.rect(name, "upbuttonrect")
    if horizontal and up[2] < bar[2]:  # the corner square beyond the up button
        canvas.box((up[2], bar[1], bar[2], bar[3]), fill=rgb(c["panel_fill"]))
    states = control_states(look)
    buttons = (("upbuttonrect", "normal", True), ("activeupbuttonrect", "hover", True),
               ("downupbuttonrect", "pressed", True), ("downbuttonrect", "normal", False),
               ("activedownbuttonrect", "hover", False), ("downdownbuttonrect", "pressed", False))
    for key, state, towards_max in buttons:
        rect = ini.rect(name, key)
        if not rect:
            continue
        top, bottom, border = states[state]
        canvas.gradient_box(rect, rgb(top), rgb(bottom), rgb(border), 2)
        draw_scroll_arrow(canvas, rect, horizontal, towards_max, rgb(c["text"]))
    for key, state in (("thumbrect", "normal"), ("activethumbrect", "hover"), ("downthumbrect", "pressed")):
        rect = ini.rect(name, key)
        if rect:
            top, bottom, border = states[state]
            canvas.gradient_box(rect, rgb(top), rgb(bottom), rgb(border), 3)
    grip = ini.rect(name, "glyphrect")
    if grip:
        left, top, right, bottom = grip
        canvas.box(grip, fill=rgb(c["face_top"]))
        for i in range(3):
            if horizontal:
                canvas.line([(left + 1 + 3 * i, top + 1), (left + 1 + 3 * i, bottom - 2)], rgb(c["border"]))
            else:
                canvas.line([(left + 1, top + 1 + 3 * i), (right - 2, top + 1 + 3 * i)], rgb(c["border"]))
    return canvas.result()


def draw_track_bar(ini, look, name):
    """A track bar entry's picture: the bar with its empty groove (skinrect), the same bar with the
    groove filled (activeskinrect, shown from the low end to the thumb), and the thumb at rest and
    while dragged or focused."""
    c = look["control"]
    keys = ("skinrect", "activeskinrect", "buttonrect", "activebuttonrect")
    size = picture_size(ini, [(name, k) for k in keys])
    # On the panels' surface: the bar sits on panels and is the track edit's pop-up.
    canvas = Canvas(*size, rgb(c["panel_fill"]))
    bar = ini.rect(name, "skinrect")
    vertical = bar[3] - bar[1] > bar[2] - bar[0]
    for key, fill, border in (("skinrect", c["edit_fill"], c["border"]), ("activeskinrect", c["accent"], c["accent"])):
        rect = ini.rect(name, key)
        if not rect:
            continue
        left, top, right, bottom = rect
        if vertical:
            middle = (left + right) // 2
            groove = (middle - 2, top + 4, middle + 2, bottom - 4)
        else:
            middle = (top + bottom) // 2
            groove = (left + 4, middle - 2, right - 4, middle + 2)
        canvas.box(groove, fill=rgb(fill), border=rgb(border), radius=2)
    states = control_states(look)
    for key, state in (("buttonrect", "normal"), ("activebuttonrect", "hover")):
        rect = ini.rect(name, key)
        if rect:
            top, bottom, border = states[state]
            canvas.gradient_box(rect, rgb(top), rgb(bottom), rgb(border), 3)
    return canvas.result()


def draw_status_bar(ini, look, name):
    """The status bar: the panel's surface under a separating line along its top, and beside it the
    size grip's dots on the transparent colour the entry names."""
    c = look["control"]
    keys = ("skinrect", "gripperrect")
    size = picture_size(ini, [(name, k) for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    left, top, right, bottom = ini.rect(name, "skinrect")
    canvas.pixels((left, top, right, bottom), rgb(c["panel_fill"]))
    canvas.pixels((left, top, right, top + 1), rgb(c["panel_border"]))
    picture = canvas.result()
    grip = ini.rect(name, "gripperrect")
    if grip:
        # Drawn at 1x after the reduction: the transparent colour must stay exact up to the dots.
        transparent = int(ini.value(name, "grippertransparentcolor", "0"))
        draw = ImageDraw.Draw(picture)
        gl, gt, gr, gb = grip
        draw.rectangle([gl, gt, gr - 1, gb - 1], fill=(transparent & 0xFF, (transparent >> 8) & 0xFF,
                                                       (transparent >> 16) & 0xFF))
        for row in range(3):  # dots in a triangle pointing into the corner
            for col in range(row + 1):
                x = gr - 3 - 4 * col
                y = gb - 3 - 4 * (row - col)
                draw.rectangle([x, y, x + 1, y + 1], fill=rgb(c["border"]))
    return picture


def draw_scroll_arrow(canvas, rect, horizontal, towards_max, colour):
    """A solid triangle in the middle of an arrow button, pointing the way the button scrolls."""
    left, top, right, bottom = rect
    cx, cy = (left + right) / 2 * SCALE, (top + bottom) / 2 * SCALE
    r = 3 * SCALE
    sign = 1 if towards_max else -1
    if horizontal:
        points = [(cx + sign * r, cy), (cx - sign * r / 2, cy - r), (cx - sign * r / 2, cy + r)]
    else:
        points = [(cx, cy + sign * r), (cx - r, cy - sign * r / 2), (cx + r, cy - sign * r / 2)]
    canvas.draw.polygon(points, fill=colour)


def draw_up_downs(ini, look, names):
    """The up-down entries that share one picture: each pair of arrow buttons at rest where the entry's
    skin rectangle lies, and the buttons' hover and pressed faces at their state rectangles. A
    horizontal pair steps down on the left and up on the right; a vertical pair up on top."""
    c = look["control"]
    keys = ("skinrect", "activeupbuttonrect", "downupbuttonrect", "activedownbuttonrect", "downdownbuttonrect")
    size = picture_size(ini, [(n, k) for n in names for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    states = control_states(look)
    for name in names:
        horizontal = name.startswith("h")
        left, top, _, _ = ini.rect(name, "skinrect")
        faces = [(ini.rect(name, "upbuttonrect"), True, "normal", (left, top)),
                 (ini.rect(name, "downbuttonrect"), False, "normal", (left, top))]
        for key, up, state in (("activeupbuttonrect", True, "hover"), ("downupbuttonrect", True, "pressed"),
                               ("activedownbuttonrect", False, "hover"), ("downdownbuttonrect", False, "pressed")):
            faces.append((ini.rect(name, key), up, state, (0, 0)))
        for rect, up, state, (dx, dy) in faces:
            if not rect:
                continue
            rect = (rect[0] + dx, rect[1] + dy, rect[2] + dx, rect[3] + dy)
            face_top, face_bottom, border = states[state]
            canvas.gradient_box(rect, rgb(face_top), rgb(face_bottom), rgb(border), 2)
            draw_scroll_arrow(canvas, rect, horizontal, up if horizontal else not up, rgb(c["text"]))
    return canvas.result()


def draw_menu_item(ini, look, name):
    """The popup menu's item strips: normal (the popup's fill), selected, and the separator."""
    c = look["control"]
    rects = [ini.rect(name, key) for key in ("skinrect", "activeskinrect", "dividerrect")]
    width = max(r[2] for r in rects if r)
    height = max(r[3] for r in rects if r)
    canvas = Canvas(width, height, rgb(c["popup_fill"]))
    normal, active, divider = rects
    if active and active != normal:
        left, top, right, bottom = active
        canvas.box((left + 1, top + 1, right - 1, bottom - 1), fill=rgb(c["selection"]),
                   border=rgb(c["selection_border"]), radius=3)
    picture = canvas.result()
    # The normal strip and the separator are flat: filled after the smooth downscale, so that no
    # ringing of the selection's border reaches them (it would show as lines between the items).
    flat = ImageDraw.Draw(picture)
    for rect in (normal, divider):
        if rect and rect != active:
            flat.rectangle([rect[0], rect[1], rect[2] - 1, rect[3] - 1], fill=rgb(c["popup_fill"]))
    if divider:
        left, top, right, bottom = divider
        middle = (top + bottom) // 2
        flat.rectangle([left + 4, middle, right - 5, middle], fill=rgb(c["popup_border"]))
    return picture


# --- the push button's glow frame: a halo in the accent colour around the normal picture, shown by a
# layered window over the button while the mouse is on it; the mask is black over the button itself

GLOW_KEYS = ("glowlayeroffsetleft", "glowlayeroffsettop", "glowlayeroffsetright", "glowlayeroffsetbottom")


def glow_geometry(ini, name):
    left, top, right, bottom = (int(ini.value(name, k, "0")) for k in GLOW_KEYS)
    rect = ini.rect(name, "skinrect")
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    return (left + width + right, top + height + bottom), (left, top, left + width, top + height)


def draw_button_glow(ini, look, name):
    size, _ = glow_geometry(ini, name)
    return Image.new("RGB", size, rgb(look["control"]["accent"]))


def draw_button_glow_mask(ini, look, name):
    size, inner = glow_geometry(ini, name)
    halo = Image.new("L", size, 0)
    ImageDraw.Draw(halo).rounded_rectangle([inner[0] - 1, inner[1] - 1, inner[2], inner[3]],
                                           look["radius_control"] + 1, fill=255)
    halo = halo.filter(ImageFilter.GaussianBlur(3)).point(lambda v: min(255, v * 5 // 4))
    ImageDraw.Draw(halo).rectangle([inner[0], inner[1], inner[2] - 1, inner[3] - 1], fill=0)
    return halo.convert("RGB")


def glow_painters(ini, look):
    painters = {}
    for name, word in ini.entries("SKINCONTROLS"):
        if word != "button":
            continue
        picture = int(ini.value(name, "glowlayerpictureindex", "-1"))
        mask = int(ini.value(name, "glowlayermaskpictureindex", "-1"))
        if picture >= 0:
            painters[picture] = lambda n=name: draw_button_glow(ini, look, n)
        if mask >= 0:
            painters[mask] = lambda n=name: draw_button_glow_mask(ini, look, n)
    return painters


# --- the list box and the combo box -------------------------------------------------------------

def draw_list_box(ini, look, name):
    """The list box's framed field and its item strips: normal, selected, and selected with the focus."""
    c = look["control"]
    keys = ("skinrect", "itemrect", "activeitemrect", "focusitemrect")
    size = picture_size(ini, [(name, k) for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    canvas.box(ini.rect(name, "skinrect"), fill=rgb(c["edit_fill"]), border=rgb(c["border"]), radius=3)
    canvas.box(ini.rect(name, "itemrect"), fill=rgb(c["edit_fill"]))
    active = ini.rect(name, "activeitemrect")
    if active:
        canvas.box(active, fill=rgb(c["edit_fill"]))
        left, top, right, bottom = active
        canvas.box((left + 1, top, right - 1, bottom), fill=rgb(c["selection"]), border=rgb(c["selection_border"]),
                   radius=2)
    focus = ini.rect(name, "focusitemrect")
    if focus:
        canvas.box(focus, fill=rgb(c["edit_fill"]))
        left, top, right, bottom = focus
        canvas.box((left + 1, top, right - 1, bottom), fill=rgb(c["accent"]), radius=2)
    return canvas.result()


def draw_combo_box(ini, look, name):
    """The combo box's field with its drop-down button, the focused field, the button's hover and pressed
    looks, and the shown item's strips (normal and focused)."""
    c = look["control"]
    keys = ("skinrect", "activeskinrect", "activebuttonrect", "downbuttonrect", "itemrect", "focusitemrect")
    size = picture_size(ini, [(name, k) for k in keys])
    canvas = Canvas(*size, rgb(look["client"]))
    states = control_states(look)
    button = ini.rect(name, "buttonrect")
    for key, border in (("skinrect", c["border"]), ("activeskinrect", c["focus_border"])):
        field = ini.rect(name, key)
        if not field:
            continue
        canvas.box(field, fill=rgb(c["edit_fill"]), border=rgb(border), radius=3)
        face = (field[0] + button[0], field[1] + button[1], field[0] + button[2], field[1] + button[3])
        top, bottom, edge = states["normal"]
        canvas.gradient_box(face, rgb(top), rgb(bottom), rgb(edge), 2)
        draw_scroll_arrow(canvas, face, False, True, rgb(c["text"]))
    for key, state in (("activebuttonrect", "hover"), ("downbuttonrect", "pressed")):
        rect = ini.rect(name, key)
        if rect:
            top, bottom, edge = states[state]
            canvas.gradient_box(rect, rgb(top), rgb(bottom), rgb(edge), 2)
            draw_scroll_arrow(canvas, rect, False, True, rgb(c["text"]))
    item = ini.rect(name, "itemrect")
    if item:
        canvas.box(item, fill=rgb(c["edit_fill"]))
    focus = ini.rect(name, "focusitemrect")
    if focus:
        canvas.box(focus, fill=rgb(c["accent"]), radius=2)
    return canvas.result()


def draw_main_menu_bar(ini, look, name):
    """The main-menu bar: its surface (skinrect) with a line along its bottom edge; its item's looks
    (at rest the bar shows through, hovered a light rounded face, open a pressed one); and the maximized
    MDI child's buttons at rest, hovered and pressed, each drawn on its own canvas so that no piece blurs
    into its neighbour when the picture is scaled down."""
    c = look["control"]
    item = ini.value(name, "menubaritem")
    buttons = [ini.value(name, key) for key in ("sysmenubutton", "minbutton", "maxbutton", "closebutton")]
    keys = [(name, "skinrect")] + [(item, k) for k in ("skinrect", "activeskinrect", "downrect")]
    keys += [(b, k) for b in buttons for k in ("skinrect", "activeskinrect", "downrect")]
    size = picture_size(ini, keys)
    surface = rgb(c["panel_fill"])
    picture = Image.new("RGB", size, surface)

    def piece(rect, draw):
        canvas = Canvas(rect[2] - rect[0], rect[3] - rect[1], surface)
        draw(canvas)
        picture.paste(canvas.result(), rect[:2])

    bar = ini.rect(name, "skinrect")
    piece(bar, lambda cv: cv.pixels((0, cv.height - 1, cv.width, cv.height), rgb(c["panel_border"])))
    faces = {"activeskinrect": (c["selection"], c["selection"], c["selection_border"]),
             "downrect": (c["pressed_top"], c["pressed_bottom"], c["pressed_border"])}
    for key in ("skinrect", "activeskinrect", "downrect"):
        rect = ini.rect(item, key)
        if rect and key in faces:
            top, bottom, border = faces[key]
            piece(rect, lambda cv, t=top, b=bottom, e=border: cv.gradient_box(
                (0, 0, cv.width, cv.height), rgb(t), rgb(b), rgb(e), 3))
    close = look["close_button"]
    for button in buttons:
        command = ini.value(button, "command")
        for key in ("skinrect", "activeskinrect", "downrect"):
            rect = ini.rect(button, key)
            if not rect:
                continue

            def draw(cv, key=key, command=command):
                whole = (0, 0, cv.width, cv.height)
                glyph = c["text"]
                if key != "skinrect":
                    if command == "cmclose":
                        cv.box(whole, fill=rgb(close["hover" if key == "activeskinrect" else "pressed"]), radius=3)
                        glyph = close["glyph_hover"]
                    else:
                        top, bottom, border = faces["activeskinrect" if key == "activeskinrect" else "downrect"]
                        cv.gradient_box(whole, rgb(top), rgb(bottom), rgb(border), 3)
                if command == "cmsysmenu":
                    draw_app_icon(cv, (3, 3, cv.width - 3, cv.height - 3), look)
                else:
                    # the child is maximized: its maximize button shows the restore glyph
                    draw_glyph(cv, "restore" if command == "cmmaximize" else command, whole, rgb(glyph))
            piece(rect, draw)
    return picture


def section_rect(ini, section):
    left, top = 0, 0
    right, bottom = ini.point(section, "rightbottompoint")
    lt = ini.point(section, "lefttoppoint")
    return left, top, right + lt[0], bottom + lt[1]


def active_picture_painters(ini, look):
    """Which drawing makes each active picture, found by the elements that index it."""
    c = look["control"]
    painters = {}
    for name, word in ini.entries("SKINCONTROLS"):
        index = int(ini.value(name, "pictureindex", "-1"))
        if word == "button" and name.endswith("toolbutton"):
            painters[index] = lambda n=name: draw_tool_button(ini, look, n)
        elif word == "button":
            painters[index] = lambda n=name: draw_push_button(ini, look, n)
        elif word == "menubutton":
            painters[index] = lambda n=name: draw_tool_menu_button(ini, look, n)
        elif word == "panel" and name == "toolpanel":
            painters[index] = lambda n=name: draw_tool_panel(ini, look, n)
        elif word == "checkradio":
            sharing = [n for n, w in ini.entries("SKINCONTROLS")
                       if w == "checkradio" and int(ini.value(n, "pictureindex", "-1")) == index]
            painters[index] = lambda names=sharing: draw_check_marks(ini, look, names)
        elif word == "edit" and name == "buttonedit":
            painters[index] = lambda n=name: draw_button_edit(ini, look, n)
        elif word == "edit":
            painters[index] = lambda n=name: draw_edit(ini, look, n)
        elif word == "memo":
            painters[index] = lambda n=name: draw_edit(ini, look, n)
        elif word == "updown":
            sharing = [n for n, w in ini.entries("SKINCONTROLS")
                       if w == "updown" and int(ini.value(n, "pictureindex", "-1")) == index]
            painters[index] = lambda names=sharing: draw_up_downs(ini, look, names)
        elif word == "gauge":
            painters[index] = lambda n=name: draw_gauge(ini, look, n)
        elif word == "scrollbar":
            painters[index] = lambda n=name: draw_scroll_bar(ini, look, n)
        elif word == "trackbar":
            painters[index] = lambda n=name: draw_track_bar(ini, look, n)
        elif word == "panel" and name == "statusbar":
            painters[index] = lambda n=name: draw_status_bar(ini, look, n)
        elif word == "tab":
            painters[index] = lambda n=name: draw_tab(ini, look, n)
        elif word == "listbox":
            painters[index] = lambda n=name: draw_list_box(ini, look, n)
        elif word == "combobox":
            painters[index] = lambda n=name: draw_combo_box(ini, look, n)
        elif word == "mainmenubar":
            painters[index] = lambda n=name: draw_main_menu_bar(ini, look, n)
        elif word == "panel" and index not in painters:
            sharing = [n for n, w in ini.entries("SKINCONTROLS")
                       if w == "panel" and int(ini.value(n, "pictureindex", "-1")) == index]
            painters[index] = lambda names=sharing: draw_panel(ini, look, names)
    for name, word in ini.entries("SKINOBJECTS"):
        index = int(ini.value(name, "activepictureindex", "-1"))
        if word == "stdbutton" and index not in painters:
            keys = ("activeskinrect", "downrect", "inactiveskinrect", "restorerect", "restoreactiverect",
                    "restoredownrect", "restoreinactiverect")
            buttons = [b for b, w in ini.entries("SKINOBJECTS") if w == "stdbutton"]
            size = picture_size(ini, [(b, k) for b in buttons for k in keys] +
                                [(b, "skinrect") for b in buttons if in_buttons_picture(ini, b)])
            painters[index] = lambda s=size: draw_caption_button_states(ini, look, s)
        elif word == "menuitem":
            painters[index] = lambda n=name: draw_menu_item(ini, look, n)
    for section, fill, border in (("POPUPWINDOW", "popup_fill", "popup_border"),
                                  ("HINTWINDOW", "hint_fill", "hint_border")):
        index = int(ini.value(section, "windowpictureindex", "-1"))
        if index >= 0:
            rect = section_rect(ini, section)
            painters[index] = lambda r=rect, f=fill, b=border: draw_plain_box(r, look, c[f], c[b], r[2:])
    painters.update(glow_painters(ini, look))
    return painters


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    source, out = argv[1], argv[2]
    ini = SkinIni(os.path.join(source, "skin.ini"))
    with open(os.path.join(source, "look.json"), encoding="utf-8") as f:
        look = json.load(f)
    os.makedirs(out, exist_ok=True)
    shutil.copyfile(os.path.join(source, "skin.ini"), os.path.join(out, "skin.ini"))

    pictures = {}
    mask = draw_mask(ini, look) if ini.value("PICTURES", "mask") else None
    frame = draw_frame(ini, look, inactive=False)
    inactive = draw_frame(ini, look, inactive=True)
    if mask is not None:
        frame, inactive = round_frame_corners(frame, mask, look), round_frame_corners(inactive, mask, look)
        pictures[ini.value("PICTURES", "mask")] = mask
    pictures[ini.value("PICTURES", "picture")] = frame
    if ini.value("PICTURES", "inactivepicture"):
        pictures[ini.value("PICTURES", "inactivepicture")] = inactive

    painters = active_picture_painters(ini, look)
    count = int(ini.value("PICTURES", "activepicturescount", "0") or 0)
    for index in range(count):
        if index not in painters:
            sys.exit(f"{source}: nothing in the skin draws active picture {index}")
        pictures[ini.value("PICTURES", str(index))] = painters[index]()

    for name, picture in pictures.items():
        picture.save(os.path.join(out, name), format="BMP")


if __name__ == "__main__":
    main(sys.argv)
