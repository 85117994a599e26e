#include "session/DrawingLoad.h"

#include "jww/JwwLayers.h"
#include "jww/JwwRead.h"
#include "jww/LoadedDrawing.h"
#include "session/PenImport.h"

namespace quenlo {

namespace {

constexpr uint32_t kGrey = 0xFF808080;

}  // namespace

void SetUpSlotAttributes(TgraAttribute& att, int colback) {
  // The constructor fills every table with its defaults; only the pens
  // depend on the background, so only they are filled again.
  att.SetDisplayMode(true);
  att.SetBackColor(colback);
  att.SetDefaultColor();
  att.SetDispHojo(1);
  att.SetDispKijun(1);
  att.SetGrayColor(kGrey);
}

DrawingRead ReadDrawing(LoadedDrawing& drawing, const std::u16string& path, double fileTime,
                        ImportSwitches& sw,
                        const std::function<void(TTextVarSources&)>& rereadTextVariables) {
  TJwwData& doc = drawing.Doc;
  if (!IsJwwFile(path)) return DrawingRead::NotJww;
  drawing.JwType = kJwwDrawingType;
  drawing.TextVars.CurFileName = path;
  drawing.TextVars.CurFileTime = fileTime;
  if (rereadTextVariables) rereadTextVariables(drawing.TextVars);

  drawing.Read = ReadJwwFile(doc, path, LoadedDrawing::kReadOptions);
  const bool complete = drawing.Read.complete;
  // Every drawing starts from the same background, so that nothing loaded
  // before, in this slot or the other, shows through in how it looks.
  SetUpSlotAttributes(drawing.Att, ImportSwitches{}.colback);
  JwwFileColorSet(doc, drawing.Att, sw);
  JwwFileLtypeSet(doc, drawing.Att, sw);
  ApplyLayers(doc, drawing.Att);
  drawing.Derive();
  return complete ? DrawingRead::Complete : DrawingRead::Partial;
}

}  // namespace quenlo
