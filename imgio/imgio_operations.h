// The library's four operations in C++, behind the exported C functions.
#pragma once

#include "imgio/decoded_frame.h"
#include "imgio/imgio_request.h"

namespace canvora::imgio {

// 1 when the file name's extension names a format we read and write, else 0.
int TypeOfFile(const char* path);
// Width, height and bits per pixel of the file into the request's image descriptor.
int ReadInfo(const char* path, ImgioRequest* request, const ImgioLimits& limits);
// The picture into the described stores (created from ReadInfo's numbers).
int ReadPicture(const char* path, ImgioRequest* request, const ImgioLimits& limits);
// The described picture into path, replacing it only once complete.
int WritePicture(const char* path, ImgioRequest* request);

}  // namespace canvora::imgio
