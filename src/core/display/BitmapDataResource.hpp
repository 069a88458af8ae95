#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Matrix.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace runtime::display {
class Stage;
}
namespace runtime::text {
class TextField;
}

namespace core::display {

// The process-wide cache of rendered pictures (solid colours, images at a size, laid-out texts), and
// the type of its entries. Each picture is kept under a key made of everything that decides its
// pixels, so equal requests share one buffer. Nothing is ever evicted: callers cache only bounded sets
// of pictures and ask for one-off pictures with useCache false (those buffers are the caller's own).
class BitmapDataResource {
public:
    // Who expects every image it shows to be rendered already: a name or an object's address.
    using ImageRenderWarningOwner = std::variant<std::string, const void*>;

    // Draws a text field (and whatever the caller adds around it, such as filters) into the target,
    // the field's coordinates mapped to the target's pixels by the matrix.
    using TextFieldPainter = std::function<void(runtime::display::BitmapData& target,
                                                const runtime::display::Matrix& fieldToPixels)>;

    // While on, newly rendered image bitmaps start from a faint white fill that shows their extent.
    static inline bool HIGHLIGHT_BOUNDS = false;

    BitmapDataResource(std::string name, runtime::display::BitmapDataPtr bitmapData);

    const std::string& name() const { return _name; }
    const runtime::display::BitmapDataPtr& bitmapData() const { return _bitmapData; }

    // The stage whose quality texts are drawn at; the root hands it over when it reaches the stage.
    // Text drawing has one quality here, so the stage is only held (weakly) for that contract.
    static void setStage(const std::shared_ptr<runtime::display::Stage>& stage) { _stage = stage; }
    static std::shared_ptr<runtime::display::Stage> stage() { return _stage.lock(); }

    // Owners that expect no image to be rendered from now on; consulted whenever a new image is stored.
    static std::set<ImageRenderWarningOwner>& imageRenderWarning();
    // How many images were stored while some owner was in that set (for tests and debugging).
    static int lateImageRenderCount();

    // A width x height bitmap of one straight ARGB colour; null when a side is 0.
    static runtime::display::BitmapDataPtr getBitmapDataForColor(std::uint32_t color, int width, int height,
                                                                 bool useCache = true);

    // A width x height bitmap showing the named image (aliases resolved) drawn at scaleWidth x
    // scaleHeight, centred, mirrored left to right with reflectX; null when a side is 0. Names that
    // nothing registered draw the placeholder image.
    static runtime::display::BitmapDataPtr getBitmapDataForImage(const std::string& name, int width,
                                                                 int height, int scaleWidth, int scaleHeight,
                                                                 bool reflectX, bool useCache = true);

    // The field drawn with extraWidth / extraHeight of margin split evenly around its box; null when
    // the field's text width or height is 0. `text` and `style` only make the key; the field is what
    // is drawn, through `paint` when given (filters and the like) and else the field's own drawing.
    static runtime::display::BitmapDataPtr
    getBitmapDataForTextField(const std::string& text, const std::string& style,
                              const runtime::text::TextField& field, double extraWidth, double extraHeight,
                              bool useCache = true, const TextFieldPainter& paint = {});

    // Where getBitmapDataForTextField puts the field in its picture: the box grown by half of each
    // margin on either side, its top-left corner at pixel (0, 0).
    static runtime::display::Matrix textFieldToPixels(const runtime::text::TextField& field,
                                                      double extraWidth, double extraHeight);

    // The bitmap stored under a key, or null.
    static runtime::display::BitmapDataPtr getBitmapData(const std::string& key);
    // Every key in the cache.
    static std::vector<std::string> getRegisteredBitmapDatas();

    // The cache keys, exposed so that callers and tests can name an entry.
    static std::string colorKey(std::uint32_t color, int width, int height);
    static std::string imageKey(const std::string& resolvedName, int width, int height, int scaleWidth,
                                int scaleHeight, bool reflectX);
    // A text's key holds, besides the text, the style and the margins, what the field adds from the
    // view: its measured text, its box (a field that does not size itself to its text is as wide as
    // the view, which aligns and clips the text) and its font size (from the view's height).
    static std::string textKey(const std::string& text, const std::string& style,
                               const runtime::text::TextField& field, double extraWidth, double extraHeight);

private:
    static std::map<std::string, std::shared_ptr<BitmapDataResource>>& cache();
    static void store(const std::string& key, const runtime::display::BitmapDataPtr& bitmapData);

    static inline int _lateImageRenders = 0;
    static inline std::weak_ptr<runtime::display::Stage> _stage;

    std::string _name;
    runtime::display::BitmapDataPtr _bitmapData;
};

} // namespace core::display
