/*
 * Reads the 3D Metafile subset described in the header into a Model3DShape in three stages. A
 * Lexer splits the text into brackets and words. A Parser builds a tree of Node items, puts every
 * number of every item into one shared array and checks each item's count. A Builder then walks
 * the tree, applying transforms and colours, and emits triangle corners, line ends and ellipsoids;
 * Bounds adds a bounding sphere and the storage is trimmed. The same templates run on UTF-16 and
 * Latin-1 characters, and Model3DShape's methods keep positions shared and colours as runs keyed
 * by first corner.
 */
#include "platform/scene3d/Model3DText.h"

#include <QtMath>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Deeper nesting than any shape of the program needs is refused, so hostile text cannot
// exhaust the stack.
constexpr int MaxDepth = 64;
// No single polygon of the program has more corners; a larger count is a damaged text.
constexpr double MaxCorners = 100000;

// The text is read as UTF-16 (QString) or as Latin-1 bytes (a model file as stored); both
// go through the same reader, a character at a time, without copying the text.
template <class Ch>
struct Token {
    // Next returns kind End at the end of the input; begin and end are set only for Word tokens,
    // and line is the line the token starts on.
    enum Kind { Open, Close, Word, End } kind = End;
    const Ch* begin = nullptr;
    const Ch* end = nullptr;
    int line = 1;
};

// Widens without sign extension, so a Latin-1 byte above 127 compares as 128..255 rather than as a
// negative value.
inline unsigned Code(char c) { return static_cast<unsigned char>(c); }
inline unsigned Code(char16_t c) { return c; }

// White space as QChar::isSpace sees it, and every control character.
inline bool Blank(char c)
{
    // Everything up to 32 counts, so control characters also separate words; 0x85 and 0xA0 are the
    // two Latin-1 spaces above 127 that QChar::isSpace accepts.
    const unsigned u = Code(c);
    return u <= 32 || u == 0x85 || u == 0xA0;
}
// Controls up to 32 are blank outright; from 127 on, QChar decides, so other Unicode spaces split
// words too.
inline bool Blank(char16_t c) { return c <= 32 || (c >= 127 && QChar(c).isSpace()); }

template <class Ch>
QString TextOf(const Ch* b, const Ch* e, qsizetype most = -1)
{
    // most caps the length for error messages, and -1 keeps the whole word: a 100-character word
    // with most 40 gives its first 40 characters.
    qsizetype n = e - b;
    if (most >= 0 && n > most)
        n = most;
    if constexpr (sizeof(Ch) == 1)
        return QString::fromLatin1(b, n);
    else
        return QStringView(b, n).toString();
}

template <class Ch>
class Lexer {
public:
    Lexer(const Ch* b, const Ch* e) : pos(b), end(e) {}

    // Skips blanks, line ends and comments, then returns one bracket or the longest run up to a
    // bracket, '#' or blank; a '#' inside a word ends it, and the comment is skipped on the next
    // call.
    Token<Ch> Next()
    {
        skip();
        Token<Ch> tok;
        tok.line = line;
        if (pos >= end)
            return tok;
        const unsigned c = Code(*pos);
        if (c == '(') {
            ++pos;
            tok.kind = Token<Ch>::Open;
            return tok;
        }
        if (c == ')') {
            ++pos;
            tok.kind = Token<Ch>::Close;
            return tok;
        }
        tok.begin = pos;
        while (pos < end) {
            const unsigned d = Code(*pos);
            if (d == '(' || d == ')' || d == '#' || Blank(*pos))
                break;
            ++pos;
        }
        tok.kind = Token<Ch>::Word;
        tok.end = pos;
        return tok;
    }

private:
    // CR, LF and CR LF each add one line. A comment is skipped up to, but not including, its line
    // end, so the next pass of the loop counts that line.
    void skip()
    {
        while (pos < end) {
            const unsigned c = Code(*pos);
            if (c == '\r' || c == '\n') {
                // CR LF counts as one line end.
                if (c == '\r' && pos + 1 < end && Code(pos[1]) == '\n')
                    ++pos;
                ++line;
                ++pos;
            } else if (c == '#') {
                while (pos < end && Code(*pos) != '\r' && Code(*pos) != '\n')
                    ++pos;
            } else if (Blank(*pos)) {
                ++pos;
            } else {
                break;
            }
        }
    }

    // A view into the caller's text, which must outlive the parse; nothing is copied.
    const Ch* pos;
    const Ch* end;
    int line = 1;
};

// from_chars needs char, so the word is copied into a local buffer; a word longer than 64 or with
// a non-ASCII character is not a number. The whole word must be consumed and the value finite:
// "3x" fails on ptr, "1e999" on the error code, and "inf" on isfinite.
template <class Ch>
bool ToNumber(const Ch* b, const Ch* e, double& out)
{
    const qsizetype n = e - b;
    if (n <= 0 || n > 64)
        return false;
    char s[64];
    for (qsizetype i = 0; i < n; ++i) {
        if (Code(b[i]) > 127)
            return false;
        s[i] = char(b[i]);
    }
    const char* from = s;
    const char* to = s + n;
    // from_chars does not accept a leading '+', so it is stepped over here.
    if (*from == '+')
        ++from;
    const auto r = std::from_chars(from, to, out);
    return r.ec == std::errc() && r.ptr == to && std::isfinite(out);
}

enum class Kind { Container, Polygon, GeneralPolygon, Triangle, Box, Ellipsoid, Line, AttributeSet, DiffuseColor, TransparencyColor,
                  VertexAttributeSetList, Scale, Translate, RotateAboutAxis, Unknown };

// Names are lower case and matched in any case by SameWord; Unknown has no row, so
// NameOf(Kind::Unknown) gives an empty string.
const struct {
    std::string_view name;   // lower case
    Kind kind;
} KindNames[] = {{"container", Kind::Container},
                 {"polygon", Kind::Polygon},
                 {"generalpolygon", Kind::GeneralPolygon},
                 {"triangle", Kind::Triangle},
                 {"box", Kind::Box},
                 {"ellipsoid", Kind::Ellipsoid},
                 {"line", Kind::Line},
                 {"attributeset", Kind::AttributeSet},
                 {"diffusecolor", Kind::DiffuseColor},
                 {"transparencycolor", Kind::TransparencyColor},
                 {"vertexattributesetlist", Kind::VertexAttributeSetList},
                 {"scale", Kind::Scale},
                 {"translate", Kind::Translate},
                 {"rotateaboutaxis", Kind::RotateAboutAxis}};

// The word in any letter case against a lower-case name.
template <class Ch>
bool SameWord(const Ch* b, const Ch* e, std::string_view lower)
{
    // The length check comes first, so a longer word sharing a prefix never matches; only ASCII
    // A–Z are folded, so "POLYGON" matches "polygon".
    if (size_t(e - b) != lower.size())
        return false;
    for (size_t i = 0; i < lower.size(); ++i) {
        unsigned c = Code(b[i]);
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c != unsigned(static_cast<unsigned char>(lower[i])))
            return false;
    }
    return true;
}

template <class Ch>
Kind KindOf(const Ch* b, const Ch* e)
{
    for (const auto& row : KindNames)
        if (SameWord(b, e, row.name))
            return row.kind;
    return Kind::Unknown;
}

QString NameOf(Kind k)
{
    for (const auto& row : KindNames)
        if (row.kind == k)
            return QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
    return QString();
}

// The kinds that produce drawn output; HasGeometry uses them to decide whether the Builder
// descends into a container.
bool IsGeometry(Kind k)
{
    return k == Kind::Polygon || k == Kind::GeneralPolygon || k == Kind::Triangle || k == Kind::Box
           || k == Kind::Ellipsoid || k == Kind::Line;
}

// One item of the text. The numbers of all items stand in one array of the parse, an item
// holding its range of it.
struct Node {
    // Only Container nodes set container and fill kids, and they keep count 0; any other node's
    // numbers are nums[first .. first + count).
    Kind kind = Kind::Unknown;
    bool container = false;
    int line = 1;
    uint32_t first = 0;
    uint32_t count = 0;
    std::vector<Node> kids;
};

template <class Ch>
class Parser {
public:
    Parser(const Ch* b, const Ch* e, std::vector<double>& numbers) : lex(b, e), nums(numbers) {}

    // Requires the word "3DMetafile", then "(", any words and ")"; the header words themselves are
    // not checked. Then it reads top-level items until the end, and a stray ")" at top level
    // fails.
    bool Run(std::vector<Node>& top)
    {
        Token<Ch> t = lex.Next();
        if (t.kind != Token<Ch>::Word || !SameWord(t.begin, t.end, "3dmetafile"))
            return fail(t.line, QStringLiteral("der Text beginnt nicht mit „3DMetafile“"));
        t = lex.Next();
        if (t.kind != Token<Ch>::Open)
            return fail(t.line, QStringLiteral("nach „3DMetafile“ fehlt „(“"));
        for (t = lex.Next(); t.kind == Token<Ch>::Word; t = lex.Next()) {
        }
        if (t.kind != Token<Ch>::Close)
            return fail(t.line, QStringLiteral("der Kopf „3DMetafile“ ist nicht geschlossen"));
        for (;;) {
            t = lex.Next();
            if (t.kind == Token<Ch>::End)
                return true;
            if (t.kind == Token<Ch>::Close)
                return fail(t.line, QStringLiteral("„)“ ohne passendes „(“"));
            Node n;
            if (!item(t, n, 0))
                return false;
            top.push_back(std::move(n));
        }
    }

    QString error;

private:
    // Returns false so callers can write return fail(...); every caller returns at once, so the
    // first failure ends the parse and its message is the one kept.
    bool fail(int line, const QString& why)
    {
        error = QStringLiteral("Zeile %1: %2").arg(line).arg(why);
        return false;
    }

    // t is the keyword word token.
    bool item(const Token<Ch>& t, Node& n, int depth)
    {
        // Reads one item whose keyword token t has already been taken, recursing for container
        // contents; depth counts the enclosing containers.
        if (t.kind != Token<Ch>::Word)
            return fail(t.line, QStringLiteral("hier fehlt ein Objektname"));
        // Top-level items have depth 0, so 65 levels (0..64) are accepted, which bounds the
        // recursion.
        if (depth > MaxDepth)
            return fail(t.line, QStringLiteral("Container zu tief verschachtelt"));
        n.line = t.line;
        const Kind k = KindOf(t.begin, t.end);
        n.kind = k;
        if (k == Kind::Unknown)
            return fail(t.line, QStringLiteral("unbekanntes Objekt „%1“").arg(TextOf(t.begin, t.end, 40)));
        const Token<Ch> open = lex.Next();
        if (open.kind != Token<Ch>::Open)
            return fail(open.line, QStringLiteral("nach „%1“ fehlt „(“").arg(TextOf(t.begin, t.end)));
        // The end of the text also ends a container, so containers left open there count as
        // closed; the container's own ")" is consumed here.
        if (k == Kind::Container) {
            n.container = true;
            for (;;) {
                const Token<Ch> c = lex.Next();
                if (c.kind == Token<Ch>::End || c.kind == Token<Ch>::Close)
                    return true;
                Node kid;
                if (!item(c, kid, depth + 1))
                    return false;
                n.kids.push_back(std::move(kid));
            }
        }
        // Numbers of different items never interleave, because a non-container item cannot hold
        // "(" and is finished before the next item starts.
        n.first = uint32_t(nums.size());
        for (;;) {
            const Token<Ch> c = lex.Next();
            if (c.kind == Token<Ch>::Close)
                break;
            if (c.kind == Token<Ch>::End)
                return fail(c.line, QStringLiteral("„%1“ ist nicht geschlossen").arg(TextOf(t.begin, t.end)));
            if (c.kind == Token<Ch>::Open)
                return fail(c.line, QStringLiteral("unerwartetes „(“ in „%1“").arg(TextOf(t.begin, t.end)));
            double v = 0;
            // The vertex list's flags ("Exclude") are words; they carry nothing the shape uses.
            if (ToNumber(c.begin, c.end, v))
                nums.push_back(v);
            else if (k != Kind::VertexAttributeSetList)
                return fail(c.line, QStringLiteral("„%1“ ist keine Zahl").arg(TextOf(c.begin, c.end, 40)));
        }
        n.count = uint32_t(nums.size() - n.first);
        return check(n, k);
    }

    // A count read from the numbers must be whole, within MaxCorners, and checked before it sizes
    // anything; then the total must match exactly. A 4-corner Polygon needs 1 + 3·4 = 13 numbers.
    bool check(const Node& n, Kind k)
    {
        const size_t got = n.count;
        const double* v = nums.data() + n.first;
        auto need = [&](size_t count) {
            if (got == count)
                return true;
            return fail(n.line, QStringLiteral("%1 braucht %2 Zahlen, gefunden %3").arg(NameOf(k)).arg(count).arg(got));
        };
        switch (k) {
        case Kind::Polygon: {
            if (got < 1 || v[0] < 3 || v[0] > MaxCorners || v[0] != std::floor(v[0]))
                return fail(n.line, QStringLiteral("polygon braucht mindestens 3 Ecken"));
            return need(1 + 3 * size_t(v[0]));
        }
        case Kind::GeneralPolygon: {
            if (got < 1 || v[0] < 1 || v[0] > MaxCorners || v[0] != std::floor(v[0]))
                return fail(n.line, QStringLiteral("generalpolygon braucht mindestens eine Kontur"));
            // Walks the contours. For "2 3 <9 numbers> 4 <12 numbers>": at becomes 1 + 1 + 9 = 11,
            // v[11] = 4, then at becomes 11 + 1 + 12 = 24, so exactly 24 numbers are needed. The
            // at >= got test comes before v[at] is read.
            size_t at = 1;
            for (int c = 0; c < int(v[0]); ++c) {
                if (at >= got || v[at] < 3 || v[at] > MaxCorners || v[at] != std::floor(v[at]))
                    return fail(n.line, QStringLiteral("generalpolygon: Kontur %1 braucht mindestens 3 Ecken").arg(c + 1));
                at += 1 + 3 * size_t(v[at]);
                if (at > got)
                    return fail(n.line, QStringLiteral("generalpolygon: Kontur %1 hat zu wenige Zahlen").arg(c + 1));
            }
            return need(at);
        }
        case Kind::Triangle: return need(9);
        case Kind::Box: return need(12);
        // 12 numbers, or 16 with the four range values; the Builder reads only the first 12.
        case Kind::Ellipsoid:
            if (got == 16)
                return true;
            return need(12);
        case Kind::Line: return need(6);
        case Kind::AttributeSet: return need(0);
        case Kind::DiffuseColor:
        case Kind::TransparencyColor: return need(3);
        case Kind::Scale:
        case Kind::Translate: return need(3);
        case Kind::RotateAboutAxis: return need(7);
        case Kind::VertexAttributeSetList:
            // v[1] is the index count k, so 2 + k numbers are needed; the flag words were dropped
            // during reading and do not count.
            if (got < 2 || v[1] < 0 || v[1] > MaxCorners || v[1] != std::floor(v[1]))
                return fail(n.line, QStringLiteral("vertexattributesetlist braucht eine Anzahl und eine Indexanzahl"));
            return need(2 + size_t(v[1]));
        default: return true;
        }
    }

    Lexer<Ch> lex;
    std::vector<double>& nums;
};

// Three numbers from offset at, as a float vector.
QVector3D V(const double* n, size_t at) { return QVector3D(float(n[at]), float(n[at + 1]), float(n[at + 2])); }

bool HasGeometry(const Node& n)
{
    if (!n.container)
        return IsGeometry(n.kind);
    for (const Node& k : n.kids)
        if (HasGeometry(k))
            return true;
    return false;
}

// Takes only a DiffuseColor that is a direct child of the container; it does not look deeper.
bool DirectColour(const Node& container, const double* nums, QVector3D& colour)
{
    for (const Node& k : container.kids)
        if (!k.container && k.kind == Kind::DiffuseColor) {
            colour = V(nums + k.first, 0);
            return true;
        }
    return false;
}

bool StartsWithVertexList(const Node& n)
{
    return n.container && !n.kids.empty() && n.kids.front().kind == Kind::VertexAttributeSetList;
}

// Emits into shape; nums points at the parse's shared number array, which every Node's first
// offsets into.
class Builder {
public:
    Builder(Model3DShape& s, const double* numbers) : shape(s), nums(numbers) {}

    // m, colour and opacity are passed by value, so what a nested container changes stays inside
    // it. The first pass settles the level's colour, opacity and per-vertex colours; the second
    // pass walks the items in order.
    void Level(const std::vector<Node>& nodes, QMatrix4x4 m, QVector3D colour, float opacity)
    {
        // Attributes stand after the geometry they colour, so the level is read twice.
        std::vector<QVector3D> perVertex;
        // Only the first colour source counts: a direct DiffuseColor, or a geometry-free container
        // holding one. The last TransparencyColor wins, as the mean of its three values clamped to
        // 0..1: (0.5, 0.5, 0.2) gives 0.4.
        bool found = false;
        for (const Node& n : nodes) {
            const double* v = nums + n.first;
            if (!n.container && n.kind == Kind::TransparencyColor) {
                opacity = std::clamp(float((v[0] + v[1] + v[2]) / 3), 0.f, 1.f);
            } else if (!n.container && n.kind == Kind::DiffuseColor && !found) {
                colour = V(v, 0);
                found = true;
            } else if (StartsWithVertexList(n)) {
                // Each child of the vertex list gives one colour, either directly or as a child
                // container's first DiffuseColor; children without one are skipped, so the list
                // can be shorter than its stated count.
                for (const Node& k : n.kids) {
                    QVector3D c;
                    if (!k.container && k.kind == Kind::DiffuseColor)
                        perVertex.push_back(V(nums + k.first, 0));
                    else if (k.container && DirectColour(k, nums, c))
                        perVertex.push_back(c);
                }
            } else if (n.container && !found && !HasGeometry(n)) {
                found = DirectColour(n, nums, colour);
            }
        }
        // Transforms post-multiply m, so each one applies to the geometry after it, and the latest
        // is applied to points first. Containers with geometry inherit the current m;
        // geometry-free ones were only read for colour.
        for (const Node& n : nodes) {
            if (n.container) {
                if (HasGeometry(n))
                    Level(n.kids, m, colour, opacity);
                continue;
            }
            const double* v = nums + n.first;
            switch (n.kind) {
            case Kind::Scale: m.scale(float(v[0]), float(v[1]), float(v[2])); break;
            case Kind::Translate: m.translate(float(v[0]), float(v[1]), float(v[2])); break;
            // Translating to o, rotating and translating back turns about the axis through o; the
            // angle is in radians. With a zero direction the two translations cancel.
            case Kind::RotateAboutAxis: {
                const QVector3D o = V(v, 0);
                const QVector3D d = V(v, 3);
                m.translate(o);
                if (!d.isNull())
                    m.rotate(float(qRadiansToDegrees(v[6])), d);
                m.translate(-o);
                break;
            }
            // Polygon corners start after the count. GeneralPolygon reads v[1], the first
            // contour's count, with corners from 2, so only that contour is drawn.
            case Kind::Polygon: polygon(m, v, 1, size_t(v[0]), colour, opacity, perVertex); break;
            case Kind::GeneralPolygon: polygon(m, v, 2, size_t(v[1]), colour, opacity, perVertex); break;
            case Kind::Triangle: polygon(m, v, 0, 3, colour, opacity, perVertex); break;
            case Kind::Box: box(m, V(v, 0), V(v, 3), V(v, 6), V(v, 9), colour, opacity); break;
            case Kind::Ellipsoid: {
                const auto f = [&v](size_t i) { return static_cast<float>(v[i]); };
                // The constructor takes rows, so the columns are major (3..5), minor (6..8),
                // orientation (0..2) and centre (9..11): the unit sphere's x, y and z axes map to
                // major, minor and orientation.
                const QMatrix4x4 e{f(3), f(6), f(0), f(9), f(4), f(7), f(1), f(10), f(5), f(8), f(2), f(11), 0, 0, 0, 1};
                shape.ellipsoids.push_back({m * e, colour});
                break;
            }
            case Kind::Line: {
                // The first two per-vertex colours, if there are any, colour the segment's ends;
                // the opacity is always 1.
                const QVector3D c0 = perVertex.size() >= 1 ? perVertex[0] : colour;
                const QVector3D c1 = perVertex.size() >= 2 ? perVertex[1] : colour;
                shape.lines.push_back({m.map(V(v, 0)), c0, 1});
                shape.lines.push_back({m.map(V(v, 3)), c1, 1});
                break;
            }
            default: break;
            }
        }
    }

    // Spans an axis-aligned box over the positions, line ends and ellipsoid centres, with
    // ellipsoids padded by axisReach; its middle is the centre. The radius is the farthest reach
    // from that centre. A shape with nothing keeps centre zero and radius 0.
    void Bounds()
    {
        QVector3D lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        QVector3D hi = -lo;
        bool any = false;
        auto add = [&](const QVector3D& p, float r) {
            lo = QVector3D(std::min(lo.x(), p.x() - r), std::min(lo.y(), p.y() - r), std::min(lo.z(), p.z() - r));
            hi = QVector3D(std::max(hi.x(), p.x() + r), std::max(hi.y(), p.y() + r), std::max(hi.z(), p.z() + r));
            any = true;
        };
        for (const QVector3D& p : shape.points)
            add(p, 0);
        for (const auto& l : shape.lines)
            add(l.position, 0);
        for (const auto& e : shape.ellipsoids)
            add(e.transform.map(QVector3D()), axisReach(e.transform));
        if (!any)
            return;
        shape.boundsCentre = (lo + hi) * 0.5f;
        float r = 0;
        for (const QVector3D& p : shape.points)
            r = std::max(r, (p - shape.boundsCentre).length());
        for (const auto& l : shape.lines)
            r = std::max(r, (l.position - shape.boundsCentre).length());
        for (const auto& e : shape.ellipsoids)
            r = std::max(r, (e.transform.map(QVector3D()) - shape.boundsCentre).length() + axisReach(e.transform));
        shape.boundsRadius = r;
    }

private:
    // The longest column is the largest semi-axis: columns of lengths 2, 1 and 0.5 give 2. The
    // sphere of that radius encloses the ellipsoid.
    static float axisReach(const QMatrix4x4& t)
    {
        return std::max({t.column(0).toVector3D().length(), t.column(1).toVector3D().length(),
                         t.column(2).toVector3D().length()});
    }

    void triangle(const Model3DVertex& a, const Model3DVertex& b, const Model3DVertex& c)
    {
        // Every caller gives all three corners the same opacity, so checking a is enough.
        if (a.opacity < 1)
            shape.translucent = true;
        shape.AddCorner(a);
        shape.AddCorner(b);
        shape.AddCorner(c);
    }

    // Fans from corner 0, so n corners give n − 2 triangles; 5 corners give (0,1,2), (0,2,3),
    // (0,3,4). Per-vertex colours are used only when exactly n of them were found.
    void polygon(const QMatrix4x4& m, const double* v, size_t first, size_t n, const QVector3D& colour,
                 float opacity, const std::vector<QVector3D>& perVertex)
    {
        std::vector<Model3DVertex> corners(n);
        for (size_t i = 0; i < n; ++i)
            corners[i] = {m.map(V(v, first + 3 * i)), perVertex.size() == n ? perVertex[i] : colour, opacity};
        for (size_t i = 1; i + 1 < n; ++i)
            triangle(corners[0], corners[i], corners[i + 1]);
    }

    void box(const QMatrix4x4& m, const QVector3D& o, const QVector3D& major, const QVector3D& minor, const QVector3D& origin,
             const QVector3D& colour, float opacity)
    {
        // A corner is origin + u·major + w·minor + z·o; each face's four corners become two
        // triangles, 12 in all, and AddCorner shares the repeated positions.
        auto corner = [&](int u, int w, int z) {
            return Model3DVertex{m.map(origin + float(u) * major + float(w) * minor + float(z) * o), colour, opacity};
        };
        const int faces[6][4][3] = {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
                                    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
                                    {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}};
        for (const auto& f : faces) {
            const Model3DVertex a = corner(f[0][0], f[0][1], f[0][2]);
            const Model3DVertex b = corner(f[1][0], f[1][1], f[1][2]);
            const Model3DVertex c = corner(f[2][0], f[2][1], f[2][2]);
            const Model3DVertex d = corner(f[3][0], f[3][1], f[3][2]);
            triangle(a, b, c);
            triangle(a, c, d);
        }
    }

    Model3DShape& shape;
    const double* nums;
};

template <class Ch>
bool ParseText(const Ch* b, const Ch* e, Model3DShape& shape, QString* error)
{
    // Reset first, so on failure the shape stays empty, as the header promises.
    shape = Model3DShape();
    std::vector<double> numbers;
    Parser<Ch> p(b, e, numbers);
    std::vector<Node> top;
    if (!p.Run(top)) {
        if (error)
            *error = p.error;
        return false;
    }
    // numbers must outlive the builder, which holds a raw pointer into it; nothing grows the
    // vector while building.
    Builder builder(shape, numbers.data());
    builder.Level(top, QMatrix4x4(), QVector3D(1, 1, 1), 1.f);
    builder.Bounds();
    // Shapes are kept for the whole run (thousands of them in a system or the cylinder):
    // they hold what they need, not what growing them left over.
    shape.points.squeeze();
    shape.corners.squeeze();
    shape.paints.shrink_to_fit();
    shape.lines.shrink_to_fit();
    shape.ellipsoids.shrink_to_fit();
    if (error)
        error->clear();
    return true;
}

}

Model3DVertex Model3DShape::Corner(size_t i) const
{
    if (paints.empty())
        return {Position(i), QVector3D(), 1};
    const auto after = std::upper_bound(paints.begin(), paints.end(), i,
                                        [](size_t at, const Model3DPaint& p) { return at < p.first; });
    const Model3DPaint& paint = after == paints.begin() ? *after : *(after - 1);
    return {Position(i), paint.colour, paint.opacity};
}

QVector3D Model3DShape::TriangleNormal(size_t t) const
{
    // Uses corners 3t, 3t+1 and 3t+2; with counter-clockwise order the cross product faces the
    // viewer.
    return QVector3D::normal(Position(3 * t), Position(3 * t + 1), Position(3 * t + 2));
}

std::vector<Model3DVertex> Model3DShape::Triangles() const
{
    std::vector<Model3DVertex> out;
    out.reserve(size_t(corners.size()));
    for (size_t i = 0; i < size_t(corners.size()); ++i)
        out.push_back(Corner(i));
    return out;
}

// A new paint starts only when the colour or opacity differs exactly from the last run.
void Model3DShape::AddCorner(const Model3DVertex& v)
{
    if (paints.empty() || paints.back().colour != v.colour || paints.back().opacity != v.opacity)
        paints.push_back({uint32_t(corners.size()), v.colour, v.opacity});
    // The faces of a polygon and of its neighbours share corners made shortly before: the
    // latest positions are looked through, to the bit (0 and -0 are kept apart).
    constexpr qsizetype Recent = 16;
    const QVector3D* held = points.constData();
    // Only the last 16 positions are searched, so a position repeated further back is stored
    // again.
    for (qsizetype k = points.size() - 1; k >= 0 && k >= points.size() - Recent; --k)
        if (std::memcmp(held + k, &v.position, sizeof(QVector3D)) == 0) {
            corners.append(quint32(k));
            return;
        }
    corners.append(quint32(points.size()));
    points.append(v.position);
}

// With a single colour, adjacent runs that differ only in colour merge: (0, red, 1), (6, blue, 1),
// (12, red, 0.5) become (0, c, 1), (12, c, 0.5). Line opacities stay as they are.
void Model3DShape::Recolour(const QVector3D& colour)
{
    // Runs that now differ in nothing but where they start become one.
    std::vector<Model3DPaint> kept;
    for (const Model3DPaint& p : paints)
        if (kept.empty() || kept.back().opacity != p.opacity)
            kept.push_back({p.first, colour, p.opacity});
    kept.shrink_to_fit();
    paints = std::move(kept);
    for (Model3DVertex& v : lines)
        v.colour = colour;
    for (Model3DEllipsoid& e : ellipsoids)
        e.colour = colour;
}

namespace Model3DText {

bool Parse(QStringView text, Model3DShape& shape, QString* error)
{
    // utf16() yields char16_t, so the UTF-16 versions of the templates are used.
    return ParseText(text.utf16(), text.utf16() + text.size(), shape, error);
}

bool Parse(QLatin1StringView text, Model3DShape& shape, QString* error)
{
    // The bytes are read as char, so the Latin-1 versions of the templates are used.
    return ParseText(text.data(), text.data() + text.size(), shape, error);
}

}
