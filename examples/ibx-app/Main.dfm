object frmMain: TfrmMain
  Left = 198
  Top = 124
  Width = 600
  Height = 420
  Caption = 'Stock Room'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object pnlTools: TPanel
    Left = 0
    Top = 0
    Width = 592
    Height = 41
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object lblLowStock: TLabel
      Left = 200
      Top = 14
      Width = 3
      Height = 13
    end
    object btnMovements: TButton
      Left = 8
      Top = 8
      Width = 89
      Height = 25
      Caption = '&Movements...'
      TabOrder = 0
      OnClick = btnMovementsClick
    end
    object btnImport: TButton
      Left = 104
      Top = 8
      Width = 89
      Height = 25
      Caption = '&Import prices'
      TabOrder = 1
      OnClick = btnImportClick
    end
  end
  object grdParts: TDBGrid
    Left = 0
    Top = 41
    Width = 592
    Height = 300
    Align = alClient
    DataSource = dmStock.dsParts
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect]
    ReadOnly = True
    TabOrder = 1
    TitleFont.Charset = DEFAULT_CHARSET
    TitleFont.Color = clWindowText
    TitleFont.Height = -11
    TitleFont.Name = 'Tahoma'
    TitleFont.Style = []
    Columns = <
      item
        Expanded = False
        FieldName = 'PART_NO'
        Title.Caption = 'Part'
        Width = 60
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'DESCRIPTION'
        Width = 300
        Visible = True
      end>
  end
  object pnlEdit: TPanel
    Left = 0
    Top = 341
    Width = 592
    Height = 45
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object lblOnHand: TLabel
      Left = 8
      Top = 16
      Width = 48
      Height = 13
      Caption = 'On hand:'
    end
    object dbeOnHand: TDBEdit
      Left = 64
      Top = 12
      Width = 65
      Height = 21
      DataField = 'ON_HAND'
      DataSource = dmStock.dsParts
      ReadOnly = True
      TabOrder = 0
    end
    object navParts: TDBNavigator
      Left = 344
      Top = 10
      Width = 240
      Height = 25
      DataSource = dmStock.dsParts
      Anchors = [akTop, akRight]
      TabOrder = 1
    end
  end
  object qryLowStock: TIBQuery
    Database = dmStock.dbStock
    Transaction = dmStock.trStock
    BufferChunks = 1000
    CachedUpdates = False
    SQL.Strings = (
      'select count(*) from PARTS'
      'where ON_HAND < MIN_STOCK')
    Left = 552
    Top = 8
  end
end
