#pragma once

namespace quenlo {

class JwwEncoder;
class TJwwData;

// The bound-image section of a version-700 file: the images some image
// reference of the drawing uses ("^@BM%temp%name,..."), each with the bytes
// of its file in the image folder. Marks exactly those entries (exf).
void WriteBindImageSection(TJwwData& d, JwwEncoder& enc);

}  // namespace quenlo
