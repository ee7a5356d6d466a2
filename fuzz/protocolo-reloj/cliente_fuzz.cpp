// The client's side: whatever a clock sends back, the SDK ends each call with true or with
// false and a code; it never crashes, never reads out of bounds, never waits for ever.
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/devicesdkprotocolo.h"
#include "clock/sdk/transportereloj.h"
#include "guionfuzz.h"

#include <cstdlib>

namespace {
// Hands out the fuzz input as the clock's replies, in pieces of varying size.
class TTransporteFuzz : public TTransporteReloj {
public:
    TTransporteFuzz(const uint8_t* ADatos, size_t ATamano)
        : FDatos(reinterpret_cast<const char*>(ADatos)), FTamano(ATamano)
    {
    }
    int Abrir(const QString&, int, int) override { return 0; }
    int Escribir(const QByteArray&, int) override { return 0; }
    int Leer(QByteArray& ADestino, int) override
    {
        if (FPosicion >= FTamano)
            return CodigoReloj::DatosPerdidos;
        // The piece size follows the data, so that frames arrive whole and split alike.
        const size_t pieza = 1 + static_cast<unsigned char>(FDatos[FPosicion]) * 37 % 4096;
        const size_t n = std::min(pieza, FTamano - FPosicion);
        ADestino.append(FDatos + FPosicion, static_cast<qsizetype>(n));
        FPosicion += n;
        return 0;
    }
    void Cerrar() override {}

private:
    const char* FDatos;
    size_t FTamano;
    size_t FPosicion = 0;
};

class TSDKFuzz : public TDeviceSDKProtocolo {
public:
    TSDKFuzz(const uint8_t* ADatos, size_t ATamano)
        : TDeviceSDKProtocolo(std::make_unique<TTransporteFuzz>(ADatos, ATamano))
    {
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (EscribirSemilla("conversacion", GrabarConversacion().Respuestas))
        std::exit(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ADatos, size_t ATamano)
{
    TSDKFuzz sdk(ADatos, ATamano);
    ConversarConReloj(sdk);
    return 0;
}
