object frmLayout: TfrmLayout
  Caption = 'Layout'
  object pnlMain: TPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 41
  end
end
