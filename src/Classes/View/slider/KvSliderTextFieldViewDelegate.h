#pragma once

class KvSliderTextFieldView;

// Told of every move the user makes on a servo row's sliders (the console
// sends it to the board). Values the program sets are not told.
class KvSliderTextFieldViewDelegate
{
public:
    virtual ~KvSliderTextFieldViewDelegate() = default;
    // type is KvSliderTextFieldView::kPositionType (1) for the position
    // slider, kDeviationType (0) for the deviation slider.
    virtual void sliderTextFieldView(KvSliderTextFieldView *row, int value, int type) = 0;
};
