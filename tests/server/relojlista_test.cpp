// The look-up of a clock by its description in the clock list, shared by the windows and
// quil-cli.
#include "data/tablamemoria.h"
#include "server/relojlista.h"

#include <gtest/gtest.h>

namespace {
// Appends and posts one row; the table must already be open with the Descripcion, IP and Puerto
// fields.
void Agregar(TTablaMemoria& ATabla, const QString& ADescripcion, const QString& AIP, int APuerto)
{
    ATabla.Append();
    ATabla.FieldByName(QStringLiteral("Descripcion")).SetAsString(ADescripcion);
    ATabla.FieldByName(QStringLiteral("IP")).SetAsString(AIP);
    ATabla.FieldByName(QStringLiteral("Puerto")).SetAsInteger(APuerto);
    ATabla.Post();
}
}  // namespace

// The search on a closed table returns nothing. Of two rows with the same description, the first
// one wins.
TEST(RelojLista, LaPrimeraFilaConLaDescripcionExactaSinMoverElRegistroActual)
{
    TTablaMemoria relojes(QStringLiteral("memRelojes"));
    EXPECT_FALSE(BuscarRelojEnLista(relojes, QStringLiteral("Planta norte"))) << "a closed table holds no clock";
    relojes.AddField(QStringLiteral("Descripcion"), TTipoCampo::String, 50);
    relojes.AddField(QStringLiteral("IP"), TTipoCampo::String, 20);
    relojes.AddField(QStringLiteral("Puerto"), TTipoCampo::Integer);
    relojes.Open();
    Agregar(relojes, QStringLiteral("Planta norte"), QStringLiteral("10.0.0.5"), 4370);
    Agregar(relojes, QStringLiteral("Recepcion"), QStringLiteral("10.0.0.6"), 4371);
    Agregar(relojes, QStringLiteral("Planta norte"), QStringLiteral("10.0.0.7"), 4372);
    // The current record is moved first, so the test can check that the search leaves it where it
    // was.
    relojes.SetRecNo(2);

    const std::optional<TDatosReloj> norte = BuscarRelojEnLista(relojes, QStringLiteral("Planta norte"));
    ASSERT_TRUE(norte);
    EXPECT_EQ(norte->Descripcion, "Planta norte");
    EXPECT_EQ(norte->IP, "10.0.0.5");
    EXPECT_EQ(norte->Puerto, 4370);
    EXPECT_EQ(relojes.RecNo(), 2);
    // Matching is exact: a different case, a trailing space, a prefix or an empty text finds
    // nothing.
    for (const char* otra : {"planta norte", "Planta norte ", "Planta", ""})
        EXPECT_FALSE(BuscarRelojEnLista(relojes, QString::fromUtf8(otra))) << otra;
}
