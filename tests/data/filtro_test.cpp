/*
 * Checks the filter expressions of an in-memory attendance table: how many rows each valid
 * expression lets through, the message each faulty one gives, and how the filter follows records
 * as they are added or edited. The fixture adds six rows with a known code, date and name, so each
 * expected count can be traced by hand. Contar turns the filter off, sets the expression and turns
 * it back on, then returns RecordCount, which counts only the rows that pass.
 */
#include "data/erroresdatos.h"
#include "tablasprueba.h"

#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {

class Filtro : public ::testing::Test {
protected:
    std::unique_ptr<TTablaMemoria> tabla = NuevaTablaAsistencia();

    void SetUp() override
    {
        // Nombre is added before Open so that it becomes a column of the opened table.
        tabla->AddField(QStringLiteral("Nombre"), TTipoCampo::String, 30);
        tabla->Open();
        // code, month, day, hour, name
        const struct { int Codigo, Mes, Dia, Hora; const char* Nombre; } filas[] = {
            {25, 7, 31, 8, "Ana"}, {25, 7, 30, 17, "ana"}, {3, 7, 31, 9, "Luis"},
            {25, 8, 1, 8, "ANA"}, {40, 2, 28, 12, "O'Brien"}, {3, 12, 24, 23, nullptr},
        };
        // Each row is added by AgregarChecada and then edited to set Nombre; the last row keeps
        // Nombre null, which the is-null cases count.
        for (const auto& f : filas) {
            AgregarChecada(*tabla, f.Codigo, 2023, f.Mes, f.Dia, f.Hora);
            tabla->Edit();
            if (f.Nombre)
                tabla->FieldByName(QStringLiteral("Nombre")).SetAsString(QLatin1String(f.Nombre));
            tabla->Post();
        }
    }

    // The filter is switched off before SetFilter because, while it is on, SetFilter checks the
    // expression at once and throws, as CambiarLaExpresionConElFiltroPuestoLaComprueba shows.
    int Contar(const QString& expresion)
    {
        tabla->SetFiltered(false);
        tabla->SetFilter(expresion);
        tabla->SetFiltered(true);
        return tabla->RecordCount();
    }
};

TEST_F(Filtro, ExpresionesValidas)
{
    // Rows by code are 25 three times (Jul 31, Jul 30, Aug 1), 3 twice (Jul 31, Dec 24) and 40
    // once (Feb 28). So "Codigo = 3 or Codigo = 40 and Mes = 12" means 3, or 40 in December, which
    // matches only the two code-3 rows. "[Nombre] = \"Nombre\"" gives 5 because a double-quoted
    // name is read as a field: each name equals itself, and only the null row fails.
    const struct { const char* Expresion; int Registros; } casos[] = {
        {"(Codigo = 25) and (Mes = 7)", 2},
        {"Codigo = 25", 3},
        {"codigo=25", 3},  // field names without regard to case
        {"(Codigo <> 25)", 3},
        {"Codigo < 25", 2},
        {"Codigo > 25", 1},
        {"Codigo <= 25", 5},
        {"Codigo >= 25", 4},
        {"25 = Codigo", 3},
        {"3 < Codigo", 4},
        {"(Mes = 7) and (Dia = 31)", 2},
        {"(Dia = 31)", 2},
        {"(Mes = 2) and (Dia = 31)", 0},
        {"Codigo = 3 or Mes = 8", 3},
        {"Codigo = 3 or Codigo = 40 and Mes = 12", 2},  // and binds tighter than or
        {"(Codigo = 3 or Codigo = 40) and Mes = 12", 1},
        {"not (Codigo = 25)", 3},
        {"not Codigo = 25 and Mes = 7", 1},
        {"NOT (Mes = 7 OR Mes = 8)", 2},
        {"Codigo = '25'", 3},
        {"Codigo = 25.0", 3},
        {"Codigo < 25.5", 5},
        {"Codigo = 99999999999", 0},
        {"Codigo < 99999999999", 6},
        {"Nombre = 'ana'", 3},  // text without regard to case
        {"Nombre = 'O''Brien'", 1},
        {"Nombre > 'b'", 2},  // Luis, O'Brien
        {"Nombre is null", 1},
        {"Nombre is not null", 5},
        {"Nombre <> 'ana'", 2},  // a null passes no comparison
        {"[Nombre] = \"Nombre\"", 5},
        {"Fecha_Hora >= '2023-07-31' and Fecha_Hora < '2023-08-01'", 2},
        {"Fecha_Hora > '2023-07-31 08:30:00'", 3},
        {"", 6},
        {"   ", 6},
        {"1 = 1", 6},
        {"'a' = 'A'", 6},
        {"false", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Expresion);
        EXPECT_EQ(Contar(QLatin1String(caso.Expresion)), caso.Registros);
    }
}

TEST_F(Filtro, ExpresionesErroneasDejanElFiltroApagado)
{
    const struct { const char* Expresion; const char* Mensaje; } casos[] = {
        {"(Codigo = abc)", "Error en la expresión del filtro \"(Codigo = abc)\": no existe el campo 'abc'"},
        {"(Codig = 25)", "Error en la expresión del filtro \"(Codig = 25)\": no existe el campo 'Codig'"},
        {"(Codigo = 25", "Error de sintaxis en la expresión del filtro \"(Codigo = 25\" al final: falta ')'"},
        {"Codigo = 25)", "Error de sintaxis en la expresión del filtro \"Codigo = 25)\" en la posición 12: sobra ')'"},
        {"Codigo 25", "Error de sintaxis en la expresión del filtro \"Codigo 25\" en la posición 8: se esperaba un operador de comparación después de 'Codigo' y hay '25'"},
        {"Codigo =", "Error de sintaxis en la expresión del filtro \"Codigo =\" al final: la expresión termina donde se esperaba un campo o un valor"},
        {"Codigo = 2 5", "Error de sintaxis en la expresión del filtro \"Codigo = 2 5\" en la posición 12: sobra '5'"},
        {"Codigo = 25x", "Error de sintaxis en la expresión del filtro \"Codigo = 25x\" en la posición 12: un número va pegado a un nombre"},
        {"Nombre = 'ana", "Error de sintaxis en la expresión del filtro \"Nombre = 'ana\" en la posición 10: el texto entre comillas no tiene comilla de cierre"},
        {"Codigo == 25", "Error de sintaxis en la expresión del filtro \"Codigo == 25\" en la posición 9: se esperaba un campo o un valor y hay '='"},
        {"Codigo = 25 and", "Error de sintaxis en la expresión del filtro \"Codigo = 25 and\" al final: la expresión termina donde se esperaba un campo o un valor"},
        {"Codigo # 25", "Error de sintaxis en la expresión del filtro \"Codigo # 25\" en la posición 8: carácter inesperado '#'"},
        {"Codigo = 'abc'", "'abc' no es un valor entero válido"},
        {"Fecha_Hora = 'ayer'", "'ayer' no es una fecha y hora válida"},
    };
    // A working filter is set first, so each failure can be seen to leave the filter off with all
    // six rows visible, and not the two rows of Codigo = 3.
    Contar(QStringLiteral("Codigo = 3"));
    // Positions in the messages count characters from 1: in "Codigo 25" the 25 starts at the 8th.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Expresion);
        tabla->SetFiltered(false);
        tabla->SetFilter(QLatin1String(caso.Expresion));
        try {
            tabla->SetFiltered(true);
            ADD_FAILURE() << "no error";
        } catch (const EError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.Mensaje));
        }
        EXPECT_FALSE(tabla->Filtered());
        EXPECT_EQ(tabla->RecordCount(), 6);
    }
}

TEST_F(Filtro, AnidamientoProfundoSeRechazaSinAgotarLaPila)
{
    // Ten thousand levels of parentheses, or of not, must end in an error once nesting passes 200
    // levels, and must not overflow the stack.
    const QString parentesis = QString(10000, QLatin1Char('(')) + "Codigo = 3" + QString(10000, QLatin1Char(')'));
    const QString negaciones = QStringLiteral("not ").repeated(10000) + "Codigo = 3";
    for (const QString& expresion : {parentesis, negaciones}) {
        tabla->SetFiltered(false);
        tabla->SetFilter(expresion);
        try {
            tabla->SetFiltered(true);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("anida más de 200 niveles")) << e.Message().left(300).toStdString();
        }
        EXPECT_FALSE(tabla->Filtered());
    }
    // Long chains of the same operator are not nesting: they stay accepted.
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 40 or ").repeated(50000) + "Codigo = 3"), 3);
    // Exactly 200 parentheses is still accepted. The chain above matches the one code-40 row and
    // the two code-3 rows, giving 3.
    EXPECT_EQ(Contar(QStringLiteral("(").repeated(200) + "Codigo = 3" + QStringLiteral(")").repeated(200)), 2);
}

TEST_F(Filtro, CambiarLaExpresionConElFiltroPuestoLaComprueba)
{
    Contar(QStringLiteral("Codigo = 3"));
    // A faulty expression set while the filter is on turns the filter off, and does not leave the
    // earlier expression in force.
    EXPECT_THROW(tabla->SetFilter(QStringLiteral("Codigo = x")), EDatabaseError);
    EXPECT_FALSE(tabla->Filtered());
    EXPECT_EQ(tabla->RecordCount(), 6);
}

TEST_F(Filtro, LosRegistrosAgregadosSeFiltranYLaCuentaLosSigue)
{
    Contar(QStringLiteral("Codigo = 25"));
    // A record added that passes the filter is counted at once, and the cursor moves onto it as
    // the 4th record.
    AgregarChecada(*tabla, 25, 2023, 9, 1);
    EXPECT_EQ(tabla->RecordCount(), 4);
    EXPECT_EQ(tabla->RecNo(), 4);
    tabla->First();
    AgregarChecada(*tabla, 7, 2023, 9, 1);  // not let through: the cursor stays
    EXPECT_EQ(tabla->RecordCount(), 4);
    EXPECT_EQ(tabla->RecNo(), 1);
    tabla->SetFiltered(false);
    // Unfiltered, the count is the six rows from SetUp plus the two added here.
    EXPECT_EQ(tabla->RecordCount(), 8);
}

TEST_F(Filtro, EditarSacaElRegistroDelFiltro)
{
    Contar(QStringLiteral("Codigo = 25"));
    tabla->First();
    tabla->Edit();
    tabla->FieldByName(QStringLiteral("Codigo")).SetAsInteger(26);
    // After Post the edited record no longer passes Codigo = 25 and drops out, leaving 2, and the
    // cursor rests on a record that still passes.
    tabla->Post();
    EXPECT_EQ(tabla->RecordCount(), 2);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo")).AsInteger(), 25);
}

}  // namespace
