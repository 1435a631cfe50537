/*
 * Paints a subclassed dialog button from skin images. Attach hooks the existing control so Handle
 * sees its messages first. Handle paints through Paint, follows the pointer for the hover look,
 * and redraws after enable, state and check changes. Paint picks its image in this order: the
 * fixed look unless the button is disabled, otherwise the slot chosen by ChooseButtonSlot, which
 * becomes Hover while lit. A tint and the label then go on top. Each setter only stores its value
 * and invalidates the window, so all drawing happens in WM_PAINT.
 */
#include "controls/image_button.h"

#include "controls/handles.h"
#include "controls/paint_scope.h"

namespace vendrel::controls {

// Clearing label_set_ makes the next SetLabel write the window text even when the label is
// unchanged, because the newly attached window's text was not set from label_.
bool ImageButton::Attach(HWND dialog, int control_id) {
  hwnd_ = ::GetDlgItem(dialog, control_id);
  id_ = control_id;
  label_set_ = false;
  if (hwnd_ == nullptr) return false;
  return hook_.Install(hwnd_, [this](UINT m, WPARAM w, LPARAM l) { return Handle(m, w, l); });
}

void ImageButton::SetSlot(skin::ButtonSlot slot, SlotImage image) {
  slots_[static_cast<std::size_t>(slot)] = image;
}

void ImageButton::SetAllSlots(SlotImage image) { slots_.fill(image); }

void ImageButton::SetSlotsAtOwnPosition(const SlotSheetSurfaces& sheets) {
  if (hwnd_ == nullptr) return;
  // GetWindowRect gives screen coordinates, and mapping both corners into the parent's client area
  // gives the button's place in its window. For example, a button at screen (300, 200) in a parent
  // whose client area starts at (250, 150) gets origin (50, 50) in every slot.
  RECT bounds{};
  ::GetWindowRect(hwnd_, &bounds);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&bounds), 2);
  for (std::size_t slot = 0; slot < sheets.size(); ++slot) {
    slots_[slot] = {sheets[slot], POINT{bounds.left, bounds.top}};
  }
  Redraw();
}

void ImageButton::SetSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  Redraw();
}

void ImageButton::SetLabel(const std::wstring& text, HFONT font, COLORREF colour) {
  // A refresh of every caption sets most of them to what they show already; each window call
  // saved here is a round trip saved under Wine.
  if (label_set_ && label_ == text && font_ == font && label_colour_ == colour) return;
  // This stays false without a window, so a label given before Attach is written again once a
  // window is attached.
  label_set_ = hwnd_ != nullptr;
  label_ = text;
  font_ = font;
  label_colour_ = colour;
  if (hwnd_) ::SetWindowTextW(hwnd_, text.c_str());
  Redraw();
}

void ImageButton::KeepLit(bool lit) {
  if (lit_ == lit) return;
  lit_ = lit;
  Redraw();
}

void ImageButton::SetFixedLook(std::optional<SlotImage> image) {
  fixed_look_ = image;
  Redraw();
}

void ImageButton::Redraw() const {
  // FALSE means the background is not erased before painting.
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

namespace {

// Most of the colour over the key's picture, so the colour reads at a glance while the key's
// legend still shows through, and a frame of the pure colour around it.
constexpr BYTE kTintAlpha = 150;
constexpr int kTintFrame = 2;

void PaintTint(HDC dc, const RECT& client, COLORREF colour) {
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  // An empty or inverted client area has nothing to blend.
  if (w <= 0 || h <= 0) return;
  UniqueMemoryDc memory(::CreateCompatibleDC(dc));
  UniqueBitmap fill(::CreateCompatibleBitmap(dc, w, h));
  // Without the memory DC or the bitmap there is no tint, and the button keeps its plain image.
  if (!memory || !fill) return;
  const HGDIOBJ previous = ::SelectObject(memory.get(), fill.get());
  UniqueBrush brush(::CreateSolidBrush(colour));
  RECT all{0, 0, w, h};
  ::FillRect(memory.get(), &all, brush.get());
  // A constant alpha of 150 out of 255 with no per-pixel alpha lays about 59 % of the colour over
  // whatever is already drawn.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, kTintAlpha, 0};
  ::AlphaBlend(dc, 0, 0, w, h, memory.get(), 0, 0, w, h, blend);
  ::SelectObject(memory.get(), previous);
  // With kTintFrame 2, frames are drawn at insets 0 and 1, for example {0,0,40,30} and {1,1,39,29}
  // on a 40×30 button.
  for (int i = 0; i < kTintFrame; ++i) {
    RECT frame{i, i, w - i, h - i};
    ::FrameRect(dc, &frame, brush.get());
  }
}

}  // namespace

void ImageButton::SetTint(std::optional<COLORREF> colour) {
  if (tint_ == colour) return;
  tint_ = colour;
  Redraw();
}

void ImageButton::Paint(HDC dc) const {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  const LRESULT state = ::SendMessageW(hwnd_, BM_GETSTATE, 0, 0);
  skin::ButtonState s;
  s.disabled = ::IsWindowEnabled(hwnd_) == FALSE;
  // Pushed counts as pressed only while the pointer is over the button, so dragging off a held
  // button shows it unpressed.
  s.pressed = (state & BST_PUSHED) != 0 && hover_;
  s.hover = hover_;
  s.selected = selected_;
  skin::ButtonSlot slot = skin::ChooseButtonSlot(s);
  if (lit_ && slot != skin::ButtonSlot::Pressed && slot != skin::ButtonSlot::Disabled) {
    slot = skin::ButtonSlot::Hover;
  }
  const SlotImage& image = fixed_look_ && !s.disabled ? *fixed_look_
                                                      : slots_[static_cast<std::size_t>(slot)];
  // A slot without a sheet draws no image, though the tint and label are still drawn.
  if (image.sheet != nullptr) image.sheet->Draw(dc, client.right, client.bottom, image.origin);
  if (tint_) PaintTint(dc, client, *tint_);
  if (!label_.empty()) {
    // The font is selected only when one was given, and the previous font is restored after
    // drawing.
    HGDIOBJ previous = font_ ? ::SelectObject(dc, font_) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, label_colour_);
    RECT r = client;
    ::DrawTextW(dc, label_.c_str(), static_cast<int>(label_.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previous) ::SelectObject(dc, previous);
  }
}

void ImageButton::EndHover() {
  if (!hover_ || hwnd_ == nullptr) return;
  // TME_CANCEL withdraws the leave request made in WM_MOUSEMOVE, so no WM_MOUSELEAVE follows for
  // this hover.
  TRACKMOUSEEVENT cancel{sizeof(cancel), TME_CANCEL | TME_LEAVE, hwnd_, 0};
  ::TrackMouseEvent(&cancel);
  hover_ = false;
  Redraw();
  if (on_hover_) on_hover_(false);
}

std::optional<LRESULT> ImageButton::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCDESTROY:
      hwnd_ = nullptr;  // the hook comes off with the window
      break;
    case WM_PAINT: {
      const PaintScope paint(hwnd_);
      Paint(paint.Dc());
      return 0;
    }
    // Nonzero means the background is reported as erased, so nothing is filled in before Paint
    // draws the image.
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      // Only the first move after entering starts tracking. Leave tracking ends when WM_MOUSELEAVE
      // arrives, and that handler clears hover_, so the next entry requests it again.
      if (!hover_) {
        hover_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
        ::TrackMouseEvent(&track);
        Redraw();
        if (on_hover_) on_hover_(true);
      }
      break;
    case WM_MOUSELEAVE:
      hover_ = false;
      Redraw();
      if (on_hover_) on_hover_(false);
      break;
    case WM_ENABLE:
    case BM_SETSTATE:
    case BM_SETCHECK: {
      // The button's own procedure runs first, so the new enabled, pushed or checked state is in
      // place by the time Paint reads it.
      const LRESULT r = hook_.PassOn(message, wparam, lparam);
      Redraw();
      return r;
    }
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace vendrel::controls
