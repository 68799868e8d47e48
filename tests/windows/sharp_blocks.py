"""Whether a 900x600 picture of the window shows a 300x200 picture enlarged three times: every 3x3 block of one
colour, and more than a few colours in all (not a blank window). Usage: sharp_blocks.py PICTURE.png"""
import sys

import numpy as np
from PIL import Image

picture = np.asarray(Image.open(sys.argv[1]).convert("RGB"))
if picture.shape != (600, 900, 3):
    print(f"the picture is {picture.shape[1]}x{picture.shape[0]}, not 900x600")
    sys.exit(1)
blocks = picture.reshape(200, 3, 300, 3, 3)
sharp = (blocks == blocks[:, 1:2, :, 1:2, :]).all(axis=(1, 3, 4)).mean()
colours = len(np.unique(picture.reshape(-1, 3), axis=0))
print(f"share of 3x3 blocks of one colour: {sharp:.5f}; {colours} colours")
sys.exit(0 if sharp == 1.0 and colours > 8 else 1)
