#include "platform/scene3d/Model3DText.h"

#include <QtMath>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Deeper nesting than any shape of the program needs is refused, so hostile text cannot
// exhaust the stack.
constexpr int MaxDepth = 64;
// No single polygon of the program has more corners; a larger count is a damaged text.
constexpr double MaxCorners = 100000;

struct Token {
    enum Kind { Open, Close, Word, End } kind = End;
    QStringView text;
    int line = 1;
};

class Lexer {
public:
    explicit Lexer(QStringView t) : text(t) {}

    Token Next()
    {
        skip();
        Token tok;
        tok.line = line;
        if (pos >= text.size())
            return tok;
        const QChar c = text[pos];
        if (c == u'(') {
            ++pos;
            tok.kind = Token::Open;
            return tok;
        }
        if (c == u')') {
            ++pos;
            tok.kind = Token::Close;
            return tok;
        }
        const qsizetype start = pos;
        while (pos < text.size()) {
            const QChar d = text[pos];
            if (d == u'(' || d == u')' || d == u'#' || d.isSpace() || d.unicode() < 32)
                break;
            ++pos;
        }
        tok.kind = Token::Word;
        tok.text = text.mid(start, pos - start);
        return tok;
    }

private:
    void skip()
    {
        while (pos < text.size()) {
            const QChar c = text[pos];
            if (c == u'\r' || c == u'\n') {
                // CR LF counts as one line end.
                if (c == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
                    ++pos;
                ++line;
                ++pos;
            } else if (c == u'#') {
                while (pos < text.size() && text[pos] != u'\r' && text[pos] != u'\n')
                    ++pos;
            } else if (c.isSpace() || c.unicode() < 32) {
                ++pos;
            } else {
                break;
            }
        }
    }

    QStringView text;
    qsizetype pos = 0;
    int line = 1;
};

bool ToNumber(QStringView w, double& out)
{
    if (w.isEmpty() || w.size() > 64)
        return false;
    std::string s;
    s.reserve(size_t(w.size()));
    for (QChar c : w) {
        if (c.unicode() > 127)
            return false;
        s.push_back(char(c.unicode()));
    }
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+')
        ++b;
    const auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

struct Node {
    QString key;   // lower case
    std::vector<double> nums;
    std::vector<QString> words;
    std::vector<Node> kids;
    int line = 1;
    bool container = false;
};

enum class Kind { Container, Polygon, GeneralPolygon, Triangle, Box, Ellipsoid, Line, AttributeSet, DiffuseColor, TransparencyColor,
                  VertexAttributeSetList, Scale, Translate, RotateAboutAxis, Unknown };

Kind KindOf(const QString& key)
{
    static const struct {
        const char* name;
        Kind kind;
    } table[] = {{"container", Kind::Container},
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
    for (const auto& row : table)
        if (key == QLatin1String(row.name))
            return row.kind;
    return Kind::Unknown;
}

bool IsGeometry(Kind k)
{
    return k == Kind::Polygon || k == Kind::GeneralPolygon || k == Kind::Triangle || k == Kind::Box
           || k == Kind::Ellipsoid || k == Kind::Line;
}

class Parser {
public:
    explicit Parser(QStringView text) : lex(text) {}

    bool Run(std::vector<Node>& top)
    {
        Token t = lex.Next();
        if (t.kind != Token::Word || t.text.compare(u"3DMetafile", Qt::CaseInsensitive) != 0)
            return fail(t.line, QStringLiteral("der Text beginnt nicht mit „3DMetafile“"));
        t = lex.Next();
        if (t.kind != Token::Open)
            return fail(t.line, QStringLiteral("nach „3DMetafile“ fehlt „(“"));
        for (t = lex.Next(); t.kind == Token::Word; t = lex.Next()) {
        }
        if (t.kind != Token::Close)
            return fail(t.line, QStringLiteral("der Kopf „3DMetafile“ ist nicht geschlossen"));
        for (;;) {
            t = lex.Next();
            if (t.kind == Token::End)
                return true;
            if (t.kind == Token::Close)
                return fail(t.line, QStringLiteral("„)“ ohne passendes „(“"));
            Node n;
            if (!item(t, n, 0))
                return false;
            top.push_back(std::move(n));
        }
    }

    QString error;

private:
    bool fail(int line, const QString& why)
    {
        error = QStringLiteral("Zeile %1: %2").arg(line).arg(why);
        return false;
    }

    // t is the keyword word token.
    bool item(const Token& t, Node& n, int depth)
    {
        if (t.kind != Token::Word)
            return fail(t.line, QStringLiteral("hier fehlt ein Objektname"));
        if (depth > MaxDepth)
            return fail(t.line, QStringLiteral("Container zu tief verschachtelt"));
        n.key = t.text.toString().toLower();
        n.line = t.line;
        const Kind k = KindOf(n.key);
        if (k == Kind::Unknown)
            return fail(t.line, QStringLiteral("unbekanntes Objekt „%1“").arg(t.text.left(40)));
        const Token open = lex.Next();
        if (open.kind != Token::Open)
            return fail(open.line, QStringLiteral("nach „%1“ fehlt „(“").arg(t.text));
        if (k == Kind::Container) {
            n.container = true;
            for (;;) {
                const Token c = lex.Next();
                if (c.kind == Token::End || c.kind == Token::Close)
                    return true;
                Node kid;
                if (!item(c, kid, depth + 1))
                    return false;
                n.kids.push_back(std::move(kid));
            }
        }
        for (;;) {
            const Token c = lex.Next();
            if (c.kind == Token::Close)
                break;
            if (c.kind == Token::End)
                return fail(c.line, QStringLiteral("„%1“ ist nicht geschlossen").arg(t.text));
            if (c.kind == Token::Open)
                return fail(c.line, QStringLiteral("unerwartetes „(“ in „%1“").arg(t.text));
            double v = 0;
            if (ToNumber(c.text, v))
                n.nums.push_back(v);
            else if (k == Kind::VertexAttributeSetList)
                n.words.push_back(c.text.toString());
            else
                return fail(c.line, QStringLiteral("„%1“ ist keine Zahl").arg(c.text.left(40)));
        }
        return check(n, k);
    }

    bool check(const Node& n, Kind k)
    {
        const size_t got = n.nums.size();
        auto need = [&](size_t count) {
            if (got == count)
                return true;
            return fail(n.line, QStringLiteral("%1 braucht %2 Zahlen, gefunden %3").arg(n.key).arg(count).arg(got));
        };
        switch (k) {
        case Kind::Polygon: {
            if (got < 1 || n.nums[0] < 3 || n.nums[0] > MaxCorners || n.nums[0] != std::floor(n.nums[0]))
                return fail(n.line, QStringLiteral("polygon braucht mindestens 3 Ecken"));
            return need(1 + 3 * size_t(n.nums[0]));
        }
        case Kind::GeneralPolygon: {
            if (got < 1 || n.nums[0] < 1 || n.nums[0] > MaxCorners || n.nums[0] != std::floor(n.nums[0]))
                return fail(n.line, QStringLiteral("generalpolygon braucht mindestens eine Kontur"));
            size_t at = 1;
            for (int c = 0; c < int(n.nums[0]); ++c) {
                if (at >= got || n.nums[at] < 3 || n.nums[at] > MaxCorners || n.nums[at] != std::floor(n.nums[at]))
                    return fail(n.line, QStringLiteral("generalpolygon: Kontur %1 braucht mindestens 3 Ecken").arg(c + 1));
                at += 1 + 3 * size_t(n.nums[at]);
                if (at > got)
                    return fail(n.line, QStringLiteral("generalpolygon: Kontur %1 hat zu wenige Zahlen").arg(c + 1));
            }
            return need(at);
        }
        case Kind::Triangle: return need(9);
        case Kind::Box: return need(12);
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
            if (got < 2 || n.nums[1] < 0 || n.nums[1] > MaxCorners || n.nums[1] != std::floor(n.nums[1]))
                return fail(n.line, QStringLiteral("vertexattributesetlist braucht eine Anzahl und eine Indexanzahl"));
            return need(2 + size_t(n.nums[1]));
        default: return true;
        }
    }

    Lexer lex;
};

QVector3D V(const std::vector<double>& n, size_t at) { return QVector3D(float(n[at]), float(n[at + 1]), float(n[at + 2])); }

bool HasGeometry(const Node& n)
{
    if (!n.container)
        return IsGeometry(KindOf(n.key));
    for (const Node& k : n.kids)
        if (HasGeometry(k))
            return true;
    return false;
}

bool DirectColour(const Node& container, QVector3D& colour)
{
    for (const Node& k : container.kids)
        if (!k.container && KindOf(k.key) == Kind::DiffuseColor) {
            colour = V(k.nums, 0);
            return true;
        }
    return false;
}

bool StartsWithVertexList(const Node& n)
{
    return n.container && !n.kids.empty() && KindOf(n.kids.front().key) == Kind::VertexAttributeSetList;
}

class Builder {
public:
    explicit Builder(Model3DShape& s) : shape(s) {}

    void Level(const std::vector<Node>& nodes, QMatrix4x4 m, QVector3D colour, float opacity)
    {
        // Attributes stand after the geometry they colour, so the level is read twice.
        std::vector<QVector3D> perVertex;
        bool found = false;
        for (const Node& n : nodes) {
            if (!n.container && KindOf(n.key) == Kind::TransparencyColor) {
                opacity = std::clamp(float((n.nums[0] + n.nums[1] + n.nums[2]) / 3), 0.f, 1.f);
            } else if (!n.container && KindOf(n.key) == Kind::DiffuseColor && !found) {
                colour = V(n.nums, 0);
                found = true;
            } else if (StartsWithVertexList(n)) {
                for (const Node& k : n.kids) {
                    QVector3D c;
                    if (!k.container && KindOf(k.key) == Kind::DiffuseColor)
                        perVertex.push_back(V(k.nums, 0));
                    else if (k.container && DirectColour(k, c))
                        perVertex.push_back(c);
                }
            } else if (n.container && !found && !HasGeometry(n)) {
                found = DirectColour(n, colour);
            }
        }
        for (const Node& n : nodes) {
            if (n.container) {
                if (HasGeometry(n))
                    Level(n.kids, m, colour, opacity);
                continue;
            }
            const auto& v = n.nums;
            switch (KindOf(n.key)) {
            case Kind::Scale: m.scale(float(v[0]), float(v[1]), float(v[2])); break;
            case Kind::Translate: m.translate(float(v[0]), float(v[1]), float(v[2])); break;
            case Kind::RotateAboutAxis: {
                const QVector3D o = V(v, 0);
                const QVector3D d = V(v, 3);
                m.translate(o);
                if (!d.isNull())
                    m.rotate(float(qRadiansToDegrees(v[6])), d);
                m.translate(-o);
                break;
            }
            case Kind::Polygon: polygon(m, v, 1, size_t(v[0]), colour, opacity, perVertex); break;
            case Kind::GeneralPolygon: polygon(m, v, 2, size_t(v[1]), colour, opacity, perVertex); break;
            case Kind::Triangle: polygon(m, v, 0, 3, colour, opacity, perVertex); break;
            case Kind::Box: box(m, V(v, 0), V(v, 3), V(v, 6), V(v, 9), colour, opacity); break;
            case Kind::Ellipsoid: {
                const auto f = [&v](size_t i) { return static_cast<float>(v[i]); };
                const QMatrix4x4 e{f(3), f(6), f(0), f(9), f(4), f(7), f(1), f(10), f(5), f(8), f(2), f(11), 0, 0, 0, 1};
                shape.ellipsoids.push_back({m * e, colour});
                break;
            }
            case Kind::Line: {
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
        for (const auto& t : shape.triangles)
            add(t.position, 0);
        for (const auto& l : shape.lines)
            add(l.position, 0);
        for (const auto& e : shape.ellipsoids)
            add(e.transform.map(QVector3D()), axisReach(e.transform));
        if (!any)
            return;
        shape.boundsCentre = (lo + hi) * 0.5f;
        float r = 0;
        for (const auto& t : shape.triangles)
            r = std::max(r, (t.position - shape.boundsCentre).length());
        for (const auto& l : shape.lines)
            r = std::max(r, (l.position - shape.boundsCentre).length());
        for (const auto& e : shape.ellipsoids)
            r = std::max(r, (e.transform.map(QVector3D()) - shape.boundsCentre).length() + axisReach(e.transform));
        shape.boundsRadius = r;
    }

private:
    static float axisReach(const QMatrix4x4& t)
    {
        return std::max({t.column(0).toVector3D().length(), t.column(1).toVector3D().length(),
                         t.column(2).toVector3D().length()});
    }

    void triangle(const Model3DVertex& a, const Model3DVertex& b, const Model3DVertex& c)
    {
        if (a.opacity < 1)
            shape.translucent = true;
        shape.triangles.push_back(a);
        shape.triangles.push_back(b);
        shape.triangles.push_back(c);
        shape.triangleNormals.push_back(QVector3D::normal(a.position, b.position, c.position));
    }

    void polygon(const QMatrix4x4& m, const std::vector<double>& v, size_t first, size_t n, const QVector3D& colour,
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
};

}

namespace Model3DText {

bool Parse(QStringView text, Model3DShape& shape, QString* error)
{
    shape = Model3DShape();
    Parser p(text);
    std::vector<Node> top;
    if (!p.Run(top)) {
        if (error)
            *error = p.error;
        return false;
    }
    Builder b(shape);
    b.Level(top, QMatrix4x4(), QVector3D(1, 1, 1), 1.f);
    b.Bounds();
    if (error)
        error->clear();
    return true;
}

}
