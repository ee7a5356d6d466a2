#include "imagen/decodificadorjpeg.h"

#include "imagen/fotojpeg.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared before it
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: ours jumps back
// to the call into the library that failed, which raises it as EJPEG. Nothing between the
// two has a destructor to skip: only libjpeg's C frames and the call itself.
struct TErroresJpeg {
    jpeg_error_mgr Base;  // first: libjpeg hands back a pointer to it
    std::jmp_buf Salto;
    char Texto[JMSG_LENGTH_MAX] = {};
    bool DemasiadasPasadas = false;
};

TErroresJpeg& Errores(j_common_ptr AInfo)
{
    return *reinterpret_cast<TErroresJpeg*>(AInfo->err);
}

[[noreturn]] void Abandonar(j_common_ptr AInfo)
{
    TErroresJpeg& errores = Errores(AInfo);
    (*AInfo->err->format_message)(AInfo, errores.Texto);
    std::longjmp(errores.Salto, 1);
}

// A warning means a damaged or truncated picture: it ends the reading rather than giving a
// photo with grey blocks. Trace messages (levels above zero) are not wanted.
void Mensaje(j_common_ptr AInfo, int ANivel)
{
    if (ANivel < 0)
        Abandonar(AInfo);
}

// libjpeg calls this as it reads, at least once per scan; input_scan_number counts the scans
// started so far.
void Progreso(j_common_ptr AInfo)
{
    if (reinterpret_cast<j_decompress_ptr>(AInfo)->input_scan_number > MaxPasadasJpeg) {
        Errores(AInfo).DemasiadasPasadas = true;
        std::longjmp(Errores(AInfo).Salto, 1);
    }
}

// The decoder's state; destroying it is safe whether or not creating it got anywhere.
struct TDescompresor {
    TErroresJpeg Errores{};
    jpeg_progress_mgr Progreso{};
    jpeg_decompress_struct Info{};

    TDescompresor()
    {
        Info.err = jpeg_std_error(&Errores.Base);
        Errores.Base.error_exit = Abandonar;
        Errores.Base.emit_message = Mensaje;
        Progreso.progress_monitor = ::Progreso;
    }
    ~TDescompresor() { jpeg_destroy_decompress(&Info); }
    TDescompresor(const TDescompresor&) = delete;
    TDescompresor& operator=(const TDescompresor&) = delete;
};

// One call into libjpeg, whose failure comes back here by longjmp and leaves as EJPEG with
// AQue before the library's own text.
template <typename TLlamada>
void Llamar(TDescompresor& AD, const char* AQue, TLlamada&& ALlamada)
{
    if (setjmp(AD.Errores.Salto) == 0) {
        ALlamada();
        return;
    }
    if (AD.Errores.DemasiadasPasadas)
        throw EJPEG(QStringLiteral("La imagen JPEG tiene más de %1 pasadas progresivas (una foto normal tiene unas "
                                   "diez); no se lee una imagen así")
                        .arg(MaxPasadasJpeg));
    throw EJPEG(QStringLiteral("%1: %2").arg(QString::fromUtf8(AQue), QString::fromLocal8Bit(AD.Errores.Texto)));
}

}  // namespace

TPixelesRGB DecodificarJpegRGB(QByteArrayView AJpeg, const std::function<int(QSize)>& ADivisor)
{
    if (AJpeg.isEmpty())
        throw EJPEG(QStringLiteral("La imagen está vacía; no es un archivo JPEG"));
    TDescompresor d;
    jpeg_decompress_struct& info = d.Info;
    Llamar(d, "La imagen no es un archivo JPEG válido", [&] {
        jpeg_create_decompress(&info);
        info.progress = &d.Progreso;  // creating clears every field but the error handler
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(AJpeg.data()), static_cast<unsigned long>(AJpeg.size()));
        jpeg_read_header(&info, TRUE);
    });
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(ADivisor(QSize(int(info.image_width), int(info.image_height))));
    info.out_color_space = JCS_RGB;
    const char* const danada = "La imagen JPEG está dañada o no se puede leer";
    Llamar(d, danada, [&] { jpeg_start_decompress(&info); });
    TPixelesRGB imagen;
    imagen.Tamanio = QSize(int(info.output_width), int(info.output_height));
    const size_t bytesFila = size_t(info.output_width) * 3;
    imagen.Datos.resize(bytesFila * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW fila = imagen.Datos.data() + bytesFila * info.output_scanline;
        Llamar(d, danada, [&] { jpeg_read_scanlines(&info, &fila, 1); });
    }
    Llamar(d, danada, [&] { jpeg_finish_decompress(&info); });
    return imagen;
}
