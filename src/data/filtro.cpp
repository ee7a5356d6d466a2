/*
 * Compiles a filter expression into a tree of nodes and evaluates it over a table one storage
 * block at a time. TAnalizador takes the symbols from DividirFiltro and parses them by recursive
 * descent: or, and, not, parentheses, comparisons and IS NULL. While parsing it resolves field
 * names and converts constants to each field's type, so evaluation looks nothing up. Each node
 * fills a byte mask for a run of rows inside one block, and TLogico combines the masks of its
 * terms. Seleccionar walks the table block by block and collects the rows that pass; Acepta and
 * Filtrar test single rows.
 */
#include "data/filtro.h"

#include "data/erroresdatos.h"
#include "data/filtrolexico.h"
#include "data/valor.h"

#include <QLocale>
#include <cmath>
#include <functional>

// A node computes, for rows inicio .. inicio+n-1 (all inside one storage block), one byte
// per row: 1 when the row passes.
class TNodoFiltro {
public:
    virtual ~TNodoFiltro() = default;
    // mascara must hold at least n bytes. Each node here writes all n, so callers need not clear
    // the mask first.
    virtual void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* mascara) const = 0;
};

namespace {

enum class TOperador { Igual, Distinto, Menor, Mayor, MenorIgual, MayorIgual };

// Any text other than the first five maps to MayorIgual, so this relies on the symbol being one of
// the six operator texts.
TOperador OperadorDeTexto(const QString& texto)
{
    if (texto == QLatin1String("=")) return TOperador::Igual;
    if (texto == QLatin1String("<>")) return TOperador::Distinto;
    if (texto == QLatin1String("<")) return TOperador::Menor;
    if (texto == QLatin1String(">")) return TOperador::Mayor;
    if (texto == QLatin1String("<=")) return TOperador::MenorIgual;
    return TOperador::MayorIgual;
}

// a op b  is  b op' a
TOperador Invertir(TOperador op)
{
    // For example 5 < campo becomes campo > 5. Equal and not equal stay as they are.
    switch (op) {
    case TOperador::Menor: return TOperador::Mayor;
    case TOperador::Mayor: return TOperador::Menor;
    case TOperador::MenorIgual: return TOperador::MayorIgual;
    case TOperador::MayorIgual: return TOperador::MenorIgual;
    default: return op;
    }
}

// Whether a comparison result (<0, 0, >0) satisfies the operator.
bool Cumple(TOperador op, int comparacion)
{
    switch (op) {
    case TOperador::Igual: return comparacion == 0;
    case TOperador::Distinto: return comparacion != 0;
    case TOperador::Menor: return comparacion < 0;
    case TOperador::Mayor: return comparacion > 0;
    case TOperador::MenorIgual: return comparacion <= 0;
    case TOperador::MayorIgual: return comparacion >= 0;
    }
    return false;
}

template <typename A, typename B>
int Comparar(A a, B b)
{
    // Only operator< is used, so any pair of types that supports it can be compared.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Rows whose value is null never pass a comparison.
void QuitarNulos(const TColumna& columna, int inicio, int n, quint8* mascara)
{
    // Columns without nulls skip the loop. A null row gets 0 whatever the operator, including <>.
    if (!columna.TieneNulos())
        return;
    for (int i = 0; i < n; ++i)
        if (columna.EsNulo(inicio + i))
            mascara[i] = 0;
}

template <typename T>
const T* Valores(const TColumna& columna, int inicio)
{
    // The row index is split into a block number (shifted by BitsBloque) and an offset within the
    // block (masked by MascaraBloque). The pointer is good for n rows only because no node is ever
    // given a run that crosses a block boundary.
    return columna.Almacen<T>().Bloque(inicio >> BitsBloque).data() + (inicio & MascaraBloque);
}

// A numeric column (element T) against a constant of type K, in tight loops the compiler
// can vectorise.
template <typename T, typename K>
class TNumeroConstante : public TNodoFiltro {
public:
    TNumeroConstante(int campo, TOperador op, K constante) : FCampo(campo), FOp(op), FConstante(constante) {}

    void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* m) const override
    {
        // Null rows are compared on whatever they store and then cleared by QuitarNulos.
        const TColumna& columna = datos.Columnas[FCampo];
        const T* v = Valores<T>(columna, inicio);
        const K k = FConstante;
        switch (FOp) {
        // Each element is converted to the constant's type: a qint32 column holding 2 against the
        // double 2.5 is 2.0 < 2.5, so Menor passes.
        case TOperador::Igual: for (int i = 0; i < n; ++i) m[i] = K(v[i]) == k; break;
        case TOperador::Distinto: for (int i = 0; i < n; ++i) m[i] = K(v[i]) != k; break;
        case TOperador::Menor: for (int i = 0; i < n; ++i) m[i] = K(v[i]) < k; break;
        case TOperador::Mayor: for (int i = 0; i < n; ++i) m[i] = K(v[i]) > k; break;
        case TOperador::MenorIgual: for (int i = 0; i < n; ++i) m[i] = K(v[i]) <= k; break;
        case TOperador::MayorIgual: for (int i = 0; i < n; ++i) m[i] = K(v[i]) >= k; break;
        }
        QuitarNulos(columna, inicio, n, m);
    }

private:
    int FCampo;
    TOperador FOp;
    K FConstante;
};

class TTextoConstante : public TNodoFiltro {
public:
    TTextoConstante(int campo, TOperador op, QString constante) : FCampo(campo), FOp(op), FConstante(std::move(constante)) {}

    void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* m) const override
    {
        const TColumna& columna = datos.Columnas[FCampo];
        const QString* v = Valores<QString>(columna, inicio);
        for (int i = 0; i < n; ++i)
            m[i] = Cumple(FOp, QString::compare(v[i], FConstante, Qt::CaseInsensitive));
        QuitarNulos(columna, inicio, n, m);
    }

private:
    int FCampo;
    TOperador FOp;
    QString FConstante;
};

// Two fields: numbers compare as numbers, anything else as text without regard to case.
class TCampoCampo : public TNodoFiltro {
public:
    TCampoCampo(int a, int b, TOperador op, const TDefinicionesCampos& campos)
        : FA(a), FB(b), FOp(op), FTipoA(campos[a].Tipo), FTipoB(campos[b].Tipo)
    {
    }

    void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* m) const override
    {
        const TColumna& a = datos.Columnas[FA];
        const TColumna& b = datos.Columnas[FB];
        // Each column is read as a whole value per row rather than through a block pointer,
        // because the two columns may have different element types.
        const bool numeros = Numerico(FTipoA) && Numerico(FTipoB);
        for (int i = 0; i < n; ++i) {
            const TValor va = a.Leer(inicio + i);
            const TValor vb = b.Leer(inicio + i);
            if (EsNulo(va) || EsNulo(vb)) {
                m[i] = 0;
            } else if (numeros) {
                // An Integer 3 and a Float 3.0 compare as equal here.
                m[i] = Cumple(FOp, Comparar(Doble(va, FTipoA), Doble(vb, FTipoB)));
            } else {
                // At least one side is text, so both are turned to text, for example a String
                // field against a Boolean field.
                m[i] = Cumple(FOp, QString::compare(TextoDeValor(va, FTipoA), TextoDeValor(vb, FTipoB), Qt::CaseInsensitive));
            }
        }
    }

private:
    int FA, FB;
    TOperador FOp;
    TTipoCampo FTipoA, FTipoB;

    static bool Numerico(TTipoCampo t) { return t != TTipoCampo::String && t != TTipoCampo::Blob; }
    static double Doble(const TValor& v, TTipoCampo tipo)
    {
        return std::get<double>(ConvertirValor(v, tipo, TTipoCampo::Float));
    }
};

class TEsNulo : public TNodoFiltro {
public:
    TEsNulo(int campo, bool negado) : FCampo(campo), FNegado(negado) {}
    void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* m) const override
    {
        const TColumna& columna = datos.Columnas[FCampo];
        for (int i = 0; i < n; ++i)
            m[i] = columna.EsNulo(inicio + i) != FNegado;
    }

private:
    int FCampo;
    bool FNegado;
};

class TConstante : public TNodoFiltro {
public:
    explicit TConstante(bool valor) : FValor(valor) {}
    // The rows' contents are ignored; every byte gets the same value.
    void Evaluar(const TDatosTabla&, int, int n, quint8* m) const override { std::fill(m, m + n, quint8(FValor)); }

private:
    bool FValor;
};

class TNegacion : public TNodoFiltro {
public:
    explicit TNegacion(std::unique_ptr<TNodoFiltro> hijo) : FHijo(std::move(hijo)) {}
    void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* m) const override
    {
        FHijo->Evaluar(datos, inicio, n, m);
        // XOR with 1 relies on every byte being 0 or 1. A comparison gives 0 for null rows, so not
        // (x = 5) lets rows where x is null through.
        for (int i = 0; i < n; ++i)
            m[i] ^= 1;
    }

private:
    std::unique_ptr<TNodoFiltro> FHijo;
};

// A chain of terms joined by the same operator is one node, not a chain of nodes: a long
// "a or b or c ..." keeps the tree shallow, so evaluating and freeing it never recurses deep.
class TLogico : public TNodoFiltro {
public:
    TLogico(bool y, std::vector<std::unique_ptr<TNodoFiltro>> terminos) : FY(y), FTerminos(std::move(terminos)) {}
    void Evaluar(const TDatosTabla& datos, int inicio, int n, quint8* m) const override
    {
        // The first term writes straight into m; each later term writes into otra and is folded in
        // with and or or. Unir builds this node only for two or more terms. Every term is
        // evaluated even when the mask is already all zeros.
        FTerminos.front()->Evaluar(datos, inicio, n, m);
        // A scratch mask of n bytes is allocated on every call.
        std::vector<quint8> otra(static_cast<size_t>(n));
        for (size_t t = 1; t < FTerminos.size(); ++t) {
            FTerminos[t]->Evaluar(datos, inicio, n, otra.data());
            if (FY)
                for (int i = 0; i < n; ++i)
                    m[i] &= otra[i];
            else
                for (int i = 0; i < n; ++i)
                    m[i] |= otra[i];
        }
    }

private:
    bool FY;
    std::vector<std::unique_ptr<TNodoFiltro>> FTerminos;
};

// ---------------------------------------------------------------- parsing

struct TOperando {
    // The symbol as written. Campo holds the field index when the symbol names a field.
    TSimbolo Simbolo;
    int Campo = -1;  // for fields
};

class TAnalizador {
public:
    // The expression is held by reference for error messages. Actual reads FSimbolos.at(FIndice),
    // and parsing stops at the Fin symbol, so the list from DividirFiltro is expected to end with
    // one.
    TAnalizador(const QString& expresion, const TDefinicionesCampos& campos)
        : FExpresion(expresion), FCampos(campos), FSimbolos(DividirFiltro(expresion))
    {
    }

    std::unique_ptr<TNodoFiltro> Analizar()
    {
        auto raiz = Disyuncion();
        // All symbols must be used up: "a = 1 b" fails with "sobra 'b'".
        if (Actual().Tipo != TTipoSimbolo::Fin)
            Error(Actual(), QStringLiteral("sobra '%1'").arg(Actual().Texto));
        return raiz;
    }

private:
    const QString& FExpresion;
    const TDefinicionesCampos& FCampos;
    QList<TSimbolo> FSimbolos;
    int FIndice = 0;

    const TSimbolo& Actual() const { return FSimbolos.at(FIndice); }
    const TSimbolo& Tomar() { return FSimbolos.at(FIndice++); }

    [[noreturn]] void Error(const TSimbolo& donde, const QString& detalle) const
    {
        const QString lugar = donde.Tipo == TTipoSimbolo::Fin ? QStringLiteral("al final")
                                                               : QStringLiteral("en la posición %1").arg(donde.Posicion);
        // Malformed text raises EErrorSintaxisFiltro. An unknown field or a binary field raises
        // plain EDatabaseError (BuscarCampo, SinBlob).
        throw EErrorSintaxisFiltro(QStringLiteral("Error de sintaxis en la expresión del filtro \"%1\" %2: %3").arg(FExpresion, lugar, detalle));
    }

    // And binds tighter than or: "a or b and c" parses as a or (b and c).
    std::unique_ptr<TNodoFiltro> Disyuncion()
    {
        std::vector<std::unique_ptr<TNodoFiltro>> terminos;
        terminos.push_back(Conjuncion());
        while (Actual().Tipo == TTipoSimbolo::O) {
            Tomar();
            terminos.push_back(Conjuncion());
        }
        return Unir(false, std::move(terminos));
    }

    std::unique_ptr<TNodoFiltro> Conjuncion()
    {
        std::vector<std::unique_ptr<TNodoFiltro>> terminos;
        terminos.push_back(Negacion());
        while (Actual().Tipo == TTipoSimbolo::Y) {
            Tomar();
            terminos.push_back(Negacion());
        }
        return Unir(true, std::move(terminos));
    }

    static std::unique_ptr<TNodoFiltro> Unir(bool y, std::vector<std::unique_ptr<TNodoFiltro>> terminos)
    {
        // A single term is returned as it is, with no wrapper.
        if (terminos.size() == 1)
            return std::move(terminos.front());
        return std::make_unique<TLogico>(y, std::move(terminos));
    }

    // Parentheses and "not" are the only ways to nest, and each level costs a few frames of
    // the parser's stack and of the evaluation's: a pasted or generated expression thousands
    // of levels deep is refused before it can overflow the stack.
    static constexpr int ProfundidadMaxima = 200;
    int FProfundidad = 0;

    void Entrar(const TSimbolo& donde)
    {
        // One level is counted per nested not or parenthesis. Up to 200 levels are allowed; the
        // 201st raises.
        if (++FProfundidad > ProfundidadMaxima)
            Error(donde, QStringLiteral("anida más de %1 niveles de paréntesis o not").arg(ProfundidadMaxima));
    }

    std::unique_ptr<TNodoFiltro> Negacion()
    {
        if (Actual().Tipo == TTipoSimbolo::No) {
            Entrar(Tomar());
            auto nodo = std::make_unique<TNegacion>(Negacion());
            // The depth is restored once the operand of not is parsed, so siblings at the same
            // level do not add up.
            --FProfundidad;
            return nodo;
        }
        return Primario();
    }

    std::unique_ptr<TNodoFiltro> Primario()
    {
        if (Actual().Tipo == TTipoSimbolo::AbreParen) {
            Entrar(Tomar());
            auto nodo = Disyuncion();
            // The depth is restored before ')' is checked; a missing ')' raises anyway.
            --FProfundidad;
            if (Actual().Tipo != TTipoSimbolo::CierraParen)
                Error(Actual(), QStringLiteral("falta ')'"));
            Tomar();
            return nodo;
        }
        // After an operand comes IS, a comparison operator, or nothing (a Boolean field, TRUE or
        // FALSE standing alone).
        const TOperando izquierdo = Operando();
        if (Actual().Tipo == TTipoSimbolo::Es)
            return PruebaNulo(izquierdo);
        if (Actual().Tipo != TTipoSimbolo::Operador)
            return Solo(izquierdo);
        const TOperador op = OperadorDeTexto(Tomar().Texto);
        // The right side goes through Operando, so it cannot be a parenthesis or a not: "a = not
        // b" is an error.
        return Comparacion(izquierdo, op, Operando());
    }

    TOperando Operando()
    {
        const TSimbolo& s = Actual();
        switch (s.Tipo) {
        case TTipoSimbolo::Campo: {
            const int campo = BuscarCampo(s);
            return {Tomar(), campo};
        }
        case TTipoSimbolo::Numero:
        case TTipoSimbolo::Texto:
        case TTipoSimbolo::Verdadero:
        case TTipoSimbolo::Falso:
            return {Tomar(), -1};
        // Error never returns, so neither case falls through.
        case TTipoSimbolo::Fin:
            Error(s, QStringLiteral("la expresión termina donde se esperaba un campo o un valor"));
        default:
            Error(s, QStringLiteral("se esperaba un campo o un valor y hay '%1'").arg(s.Texto));
        }
    }

    int BuscarCampo(const TSimbolo& s) const
    {
        const int indice = IndiceDeCampo(FCampos, s.Texto);
        if (indice >= 0)
            return indice;
        throw EDatabaseError(QStringLiteral("Error en la expresión del filtro \"%1\": no existe el campo '%2'").arg(FExpresion, s.Texto));
    }

    std::unique_ptr<TNodoFiltro> PruebaNulo(const TOperando& operando)
    {
        // The reference into FSimbolos stays valid because the list is never changed while
        // parsing.
        const TSimbolo& es = Tomar();
        bool negado = false;
        if (Actual().Tipo == TTipoSimbolo::No) {
            Tomar();
            negado = true;
        }
        if (Actual().Tipo != TTipoSimbolo::Nulo)
            Error(Actual(), QStringLiteral("falta NULL después de IS"));
        Tomar();
        // The check comes after IS [NOT] NULL has been read, so "5 IS NULL" is reported at the
        // position of IS.
        if (operando.Campo < 0)
            Error(es, QStringLiteral("IS NULL necesita un campo"));
        return std::make_unique<TEsNulo>(operando.Campo, negado);
    }

    // A Boolean field, or TRUE or FALSE, standing alone.
    std::unique_ptr<TNodoFiltro> Solo(const TOperando& o)
    {
        if (o.Simbolo.Tipo == TTipoSimbolo::Verdadero || o.Simbolo.Tipo == TTipoSimbolo::Falso)
            return std::make_unique<TConstante>(o.Simbolo.Tipo == TTipoSimbolo::Verdadero);
        if (o.Campo >= 0 && FCampos[o.Campo].Tipo == TTipoCampo::Boolean)
            return std::make_unique<TNumeroConstante<quint8, qint64>>(o.Campo, TOperador::Igual, 1);
        if (Actual().Tipo == TTipoSimbolo::Fin)
            Error(Actual(), QStringLiteral("falta un operador de comparación después de '%1'").arg(o.Simbolo.Texto));
        Error(Actual(), QStringLiteral("se esperaba un operador de comparación después de '%1' y hay '%2'").arg(o.Simbolo.Texto, Actual().Texto));
    }

    std::unique_ptr<TNodoFiltro> Comparacion(const TOperando& a, TOperador op, const TOperando& b)
    {
        if (a.Campo >= 0 && b.Campo >= 0) {
            if (FCampos[a.Campo].Tipo == TTipoCampo::Blob || FCampos[b.Campo].Tipo == TTipoCampo::Blob)
                SinBlob(FCampos[a.Campo].Tipo == TTipoCampo::Blob ? a.Campo : b.Campo);
            return std::make_unique<TCampoCampo>(a.Campo, b.Campo, op, FCampos);
        }
        if (a.Campo >= 0)
            return CampoConstante(a.Campo, op, b.Simbolo);
        if (b.Campo >= 0)
            return CampoConstante(b.Campo, Invertir(op), a.Simbolo);
        // With two constants the result is known while parsing: 1 < 2 becomes a node that passes
        // every row.
        return std::make_unique<TConstante>(Cumple(op, CompararConstantes(a.Simbolo, b.Simbolo)));
    }

    [[noreturn]] void SinBlob(int campo) const
    {
        throw EDatabaseError(QStringLiteral("Error en la expresión del filtro \"%1\": el campo '%2' guarda datos binarios y no se puede comparar")
                                 .arg(FExpresion, FCampos[campo].Nombre));
    }

    static QString TextoConstante(const TSimbolo& s)
    {
        if (s.Tipo == TTipoSimbolo::Verdadero)
            return QStringLiteral("True");
        if (s.Tipo == TTipoSimbolo::Falso)
            return QStringLiteral("False");
        return s.Texto;
    }

    static int CompararConstantes(const TSimbolo& a, const TSimbolo& b)
    {
        // Only two number symbols compare as numbers. Anything else compares as text without
        // regard to case, with TRUE and FALSE read as "True" and "False", so '10' < 9 is a text
        // comparison.
        if (a.Tipo == TTipoSimbolo::Numero && b.Tipo == TTipoSimbolo::Numero)
            return Comparar(QLocale::c().toDouble(a.Texto), QLocale::c().toDouble(b.Texto));
        return QString::compare(TextoConstante(a), TextoConstante(b), Qt::CaseInsensitive);
    }

    // The constant in the representation of the field's type; numbers written in the
    // expression use a full stop whatever the locale.
    TValor ValorConstante(const TSimbolo& s, TTipoCampo tipo) const
    {
        if (s.Tipo == TTipoSimbolo::Verdadero || s.Tipo == TTipoSimbolo::Falso)
            return ConvertirValor(s.Tipo == TTipoSimbolo::Verdadero, TTipoCampo::Boolean, tipo);
        // A quoted text, or any constant against a String field, is converted from text: name = 5
        // compares the field with the text "5".
        if (s.Tipo == TTipoSimbolo::Texto || tipo == TTipoCampo::String)
            return ConvertirValor(s.Texto, TTipoCampo::String, tipo);
        bool ok = false;
        const qint64 entero = s.Texto.toLongLong(&ok);
        // An integer constant for an Integer field is converted to LargeInt, so a value past 32
        // bits keeps its full value; Numerica then chooses the node.
        if (ok)
            return ConvertirValor(entero, TTipoCampo::LargeInt, tipo == TTipoCampo::Integer ? TTipoCampo::LargeInt : tipo);
        const double d = QLocale::c().toDouble(s.Texto, &ok);
        if (!ok || !std::isfinite(d))
            Error(s, QStringLiteral("'%1' no es un número").arg(s.Texto));
        // A decimal against an integer field stays a double, so campo < 2.5 is not rounded and
        // each element is compared as a double.
        return ConvertirValor(d, TTipoCampo::Float, tipo == TTipoCampo::Integer || tipo == TTipoCampo::LargeInt
                                                         ? TTipoCampo::Float : tipo);
    }

    std::unique_ptr<TNodoFiltro> CampoConstante(int campo, TOperador op, const TSimbolo& s)
    {
        const TTipoCampo tipo = FCampos[campo].Tipo;
        if (tipo == TTipoCampo::Blob)
            SinBlob(campo);
        const TValor k = ValorConstante(s, tipo);
        if (auto* texto = std::get_if<QString>(&k))
            return std::make_unique<TTextoConstante>(campo, op, *texto);
        if (EsNulo(k))  // an empty quoted text against a number: nothing equals it
            return std::make_unique<TConstante>(false);
        return Numerica(campo, tipo, op, k);
    }

    static std::unique_ptr<TNodoFiltro> Numerica(int campo, TTipoCampo tipo, TOperador op, const TValor& k)
    {
        if (auto* d = std::get_if<double>(&k)) {
            switch (tipo) {
            case TTipoCampo::Integer: return std::make_unique<TNumeroConstante<qint32, double>>(campo, op, *d);
            case TTipoCampo::LargeInt: return std::make_unique<TNumeroConstante<qint64, double>>(campo, op, *d);
            default: return std::make_unique<TNumeroConstante<double, double>>(campo, op, *d);
            }
        }
        if (auto* b = std::get_if<bool>(&k))
            return std::make_unique<TNumeroConstante<quint8, qint64>>(campo, op, *b ? 1 : 0);
        // The integer constant here is either qint64 or qint32; both are widened to qint64.
        const qint64 entero = std::holds_alternative<qint64>(k) ? std::get<qint64>(k) : std::get<qint32>(k);
        // A constant that fits in 32 bits compares in 32 bits. Beyond that range, for example
        // 3000000000, each qint32 element is widened to qint64 instead.
        if (tipo == TTipoCampo::Integer && entero >= INT32_MIN && entero <= INT32_MAX)
            return std::make_unique<TNumeroConstante<qint32, qint32>>(campo, op, qint32(entero));
        if (tipo == TTipoCampo::Integer)
            return std::make_unique<TNumeroConstante<qint32, qint64>>(campo, op, entero);
        return std::make_unique<TNumeroConstante<qint64, qint64>>(campo, op, entero);
    }
};

}  // namespace

TFiltro::TFiltro(const QString& expresion, const TDefinicionesCampos& campos)
{
    // An empty or blank expression lets every row through.
    if (expresion.trimmed().isEmpty())
        FRaiz = std::make_unique<TConstante>(true);
    else
        FRaiz = TAnalizador(expresion, campos).Analizar();
}

TFiltro::~TFiltro() = default;

std::vector<int> TFiltro::Seleccionar(const TDatosTabla& datos) const
{
    std::vector<int> filas;
    // The mask is sized once, to min(Filas, FilasPorBloque). inicio advances by FilasPorBloque, so
    // each run stays inside one block and fits the mask. An empty table allocates nothing and
    // returns no rows.
    std::vector<quint8> mascara(static_cast<size_t>(std::min(datos.Filas, FilasPorBloque)));
    for (int inicio = 0; inicio < datos.Filas; inicio += FilasPorBloque) {
        const int n = std::min(FilasPorBloque, datos.Filas - inicio);
        FRaiz->Evaluar(datos, inicio, n, mascara.data());
        for (int i = 0; i < n; ++i)
            if (mascara[i])
                filas.push_back(inicio + i);
    }
    return filas;
}

void TFiltro::Filtrar(const TDatosTabla& datos, const std::vector<int>& filas, std::vector<int>& destino) const
{
    // Rows keep the order of filas and are appended to destino, which is not cleared first.
    for (int fila : filas)
        if (Acepta(datos, fila))
            destino.push_back(fila);
}

bool TFiltro::Acepta(const TDatosTabla& datos, int fila) const
{
    quint8 resultado = 0;
    // A run of one row never crosses a block, so a single byte is enough.
    FRaiz->Evaluar(datos, fila, 1, &resultado);
    return resultado != 0;
}
