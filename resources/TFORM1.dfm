object Form1: TForm1
  Left = 482
  Top = 209
  BorderStyle = bsNone
  Caption = 'Quadrillo'
  ClientHeight = 420
  ClientWidth = 520
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  OldCreateOrder = False
  Position = poDesktopCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 12
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 520
    Height = 420
    Cursor = crHandPoint
    Align = alClient
    OnClick = Image1Click
    OnMouseMove = Image1MouseMove
  end
  object Button1: TButton
    Left = 432
    Top = 52
    Width = 76
    Height = 25
    Caption = 'Start'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 424
    Top = 348
    Width = 76
    Height = 25
    Caption = 'End'
    TabOrder = 1
    OnClick = Button2Click
  end
  object ActionList1: TActionList
    Left = 360
    Top = 8
    object Action1: TAction
      Caption = 'Action1'
      OnExecute = Action1Execute
    end
    object Action2: TAction
      Caption = 'Action2'
    end
    object Action3: TAction
      Caption = 'Action3'
      OnExecute = Action3Execute
    end
    object Action4: TAction
      Caption = 'Action4'
      OnExecute = Action4Execute
    end
    object Action5: TAction
      Caption = 'Action5'
      OnExecute = Action5Execute
    end
  end
end
