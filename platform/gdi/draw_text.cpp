// DrawText: text formatted in a rectangle, as static controls and message
// boxes show it. Lines end at CR LF or LF (unless DT_SINGLELINE); with
// DT_WORDBREAK they also break between words that would cross the right
// edge (a word wider than the rectangle stays whole and is clipped). "&"
// underlines the next character and "&&" shows one "&", unless DT_NOPREFIX.
#include "font_face.h"
#include "gdi_internal.h"
#include "text_run.h"

#include <cstring>
#include <string>
#include <vector>

using namespace win16;

namespace {

struct Line {
    std::string text;
    int underline = -1;
    int width = 0;
};

// Removes the prefix marks of one line, remembering the underlined character.
Line Unprefix(const std::string& raw, bool prefixes) {
    Line l;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (prefixes && raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&')
                l.underline = int(l.text.size());
        }
        l.text += raw[i];
    }
    return l;
}

std::string ExpandTabs(const std::string& s, FontFace& face) {
    std::string out;
    int stop = 8 * (face.aveCharWidth > 0 ? face.aveCharWidth : 1), x = 0,
        space = face.Advance(' ');
    for (char c : s) {
        if (c != '\t') {
            out += c;
            x += face.Advance(uint8_t(c));
            continue;
        }
        int next = (x / stop + 1) * stop;
        do {
            out += ' ';
            x += space;
        } while (space > 0 && x < next);
    }
    return out;
}

// Splits a paragraph into lines no wider than `width` where spaces allow.
void Wrap(const std::string& para, FontFace& face, int width, bool prefixes,
          std::vector<Line>* lines) {
    size_t start = 0;
    while (true) {
        size_t end = start, lastFit = std::string::npos;
        while (end < para.size()) {
            size_t wordEnd = para.find(' ', end);
            if (wordEnd == std::string::npos)
                wordEnd = para.size();
            Line trial = Unprefix(para.substr(start, wordEnd - start), prefixes);
            if (RunWidth(face, trial.text.data(), int(trial.text.size()), nullptr) > width &&
                lastFit != std::string::npos)
                break;
            lastFit = wordEnd;
            end = wordEnd < para.size() ? wordEnd + 1 : wordEnd;
        }
        size_t cut = lastFit == std::string::npos ? para.size() : lastFit;
        lines->push_back(Unprefix(para.substr(start, cut - start), prefixes));
        start = cut;
        while (start < para.size() && para[start] == ' ')
            ++start;
        if (start >= para.size())
            return;
    }
}

} // namespace

int WINAPI DrawText(HDC h, LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* dc = DcOf(h);
    FontFace* face = dc ? FaceOf(*dc) : nullptr;
    if (!face || !rect || (!text && count != 0))
        return 0;
    if (count < 0)
        count = int(std::strlen(text));
    bool prefixes = !(format & DT_NOPREFIX);
    bool single = (format & DT_SINGLELINE) != 0;
    int width = rect->right - rect->left;

    std::vector<Line> lines;
    std::string all(text, size_t(count));
    size_t pos = 0;
    while (true) {
        size_t nl = single ? std::string::npos : all.find('\n', pos);
        std::string para = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!para.empty() && para.back() == '\r')
            para.pop_back();
        if (single)
            for (char& c : para)
                if (c == '\r' || c == '\n')
                    c = ' ';
        if (format & DT_EXPANDTABS)
            para = ExpandTabs(para, *face);
        if ((format & DT_WORDBREAK) && !single)
            Wrap(para, *face, width, prefixes, &lines);
        else
            lines.push_back(Unprefix(para, prefixes));
        if (nl == std::string::npos)
            break;
        pos = nl + 1;
    }

    int lineHeight = face->Height();
    int maxWidth = 0;
    for (Line& l : lines) {
        l.width = RunWidth(*face, l.text.data(), int(l.text.size()), nullptr);
        maxWidth = l.width > maxWidth ? l.width : maxWidth;
    }
    int total = lineHeight * int(lines.size());
    if (format & DT_CALCRECT) {
        rect->right = SHORT(rect->left + maxWidth);
        rect->bottom = SHORT(rect->top + total);
        return total;
    }
    int y = rect->top;
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    Rect clip{dc->ToSurfaceX(rect->left), dc->ToSurfaceY(rect->top), dc->ToSurfaceX(rect->right),
              dc->ToSurfaceY(rect->bottom)};
    for (const Line& l : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - l.width;
        TextRun run;
        run.x = dc->ToSurfaceX(x);
        run.y = dc->ToSurfaceY(y);
        run.text = l.text.data();
        run.count = int(l.text.size());
        run.clip = (format & DT_NOCLIP) ? nullptr : &clip;
        run.underline = l.underline;
        run.opaque = dc->state.bkMode == OPAQUE;
        DrawRun(*dc, *face, run);
        y += lineHeight;
    }
    return total;
}
